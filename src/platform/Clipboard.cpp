/*
 * Copies text to and from the system clipboard through SDL; both calls give up early while SDL's
 * video subsystem is not initialised.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

bool SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return "";
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace platform
