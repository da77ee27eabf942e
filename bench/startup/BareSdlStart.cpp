// What a frame on screen costs with nothing of ours: the window, renderer and 720x1280 canvas
// texture the engine makes, with the engine's hints, cleared and presented FRAMES times.
// Prints "timing first_frame_ns=N" (CLOCK_MONOTONIC) after the first present, as
// `tessary --report-timings` does. Usage: tessary_bare_sdl_start [--window] [FRAMES]
#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    bool window = false;
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        else frames = std::atoi(argv[i]);
    }
    if (!window) {
        // The final 0 keeps a video driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // SDL reads this hint when a texture is created, so it has to be set before the canvas is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // Both sizes have the same 9:16 shape: 450 / 720 and 800 / 1280 are both 0.625, so the canvas
    // shrinks without distortion.
    int w = window ? 450 : 720, h = window ? 800 : 1280;
    Uint32 flags = window ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) : SDL_WINDOW_HIDDEN;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) return 1;
    SDL_Renderer* renderer = nullptr;
    if (window)
        renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    // Serves two cases: the only attempt without --window, and the fallback when no accelerated
    // renderer can be had.
    if (!renderer) renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        // The events are taken and dropped; the loop only empties the queue, as a running program
        // would do each frame.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderTarget(renderer, canvas);
        SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Null rectangles stretch the whole canvas over the whole output, whatever its size.
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        // Only the first present is stamped, so a FRAMES of 0 prints no timing at all.
        if (f == 0) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            // Seconds are widened before the multiplication so that it is done in 64 bits: 12 s
            // and 5 ns print as 12000000005.
            std::printf("timing first_frame_ns=%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            // Output to a pipe is buffered, so without the flush a reader would get the line only
            // after the remaining frames.
            std::fflush(stdout);
        }
    }
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
