#pragma once

namespace engine {
class Transform;
}

// The scrolling lists of the progression dialogs: the boards lie one under the other in the
// content, which takes their total height and is shown from its top.
class BoardList {
public:
    BoardList() = delete;
    // Places the active children of `content` top-down, `spacing` pixels apart, sizes the
    // content to them and scrolls its view (a ScrollRect above it, if any) to the top.
    static void Stack(engine::Transform* content, float spacing);
};
