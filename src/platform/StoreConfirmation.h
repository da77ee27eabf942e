#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace platform {

// The desktop store's purchase question: a small panel over the game with the product, its
// price and Buy / Cancel. It answers exactly once; closing it any other way (its object
// destroyed, e.g. by a scene switch) answers Cancel, so no purchase stays open.
class StoreConfirmation : public engine::Component {
public:
    static constexpr int kSortingOrder = 4000;  // over the dialogs and payment panels, under the waiting overlay

    // Builds the panel on a canvas of its own in the active scene.
    static StoreConfirmation* Show(const std::string& title, const std::string& price,
                                   std::function<void(bool bought)> answered);

    void Answer(bool bought);

protected:
    void OnDestroy() override;

private:
    std::function<void(bool)> answered_;
};

}  // namespace platform
