#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Screen.h"

namespace engine {

class Button;
class Image;
class Text;
class Transform;

// The one look of the game's dialogs: the dimmed screen behind, the framed window, its title
// plate across the top edge, and the close button on the top-right corner.
struct DialogLook {
    const char* frame = "ui_dialog";
    const char* titlePlate = "ui_dialog_title";
    float titleWidth = 320.f, titleHeight = 80.f;
    float titleTop = -34.f;  // from the frame's top edge
    int titleSize = 34;
    int titleMinSize = 24;
    const char* titleFont = "Comfortaa-Bold";
    const char* close = "ui_button_close";
    float closeSize = 72.f;
    float closeOverhang = 16.f;  // how far the close button reaches past the frame's corner
    Color dim = Color::FromHex("#000000A0");
    // Text written on the frame's cream centre (a label's default white is for coloured plates).
    Color ink = Color::FromHex("#4A3020");
};
const DialogLook& DefaultDialogLook();

// What BuildDialog builds: the frame (children placed in its rectangle), the title, the close
// button, and the part of the frame where content goes (clear of the rim, the corner studs and
// the title plate).
struct DialogParts {
    Image* dim = nullptr;
    Image* frame = nullptr;
    Text* title = nullptr;
    Button* close = nullptr;
    Rect content;
};

// A dialog under `parent` (a full-canvas rectangle of the 720x1280 canvas): "Dim" takes every
// press outside the frame, so nothing behind reacts while it is open; the frame's object is
// named `frameName` and the close button's `closeName` (a child of the frame).
DialogParts BuildDialog(Transform* parent, Rect at, std::string title, const char* closeName,
                        const char* frameName = "Frame");

}  // namespace engine
