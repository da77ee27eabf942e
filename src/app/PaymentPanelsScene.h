#pragma once

namespace app {

// The deposit, card and web-view panels above every scene, named for scripts, with the
// summary entry "payments". Call once the payment services exist.
void BuildPaymentPanels();

}  // namespace app
