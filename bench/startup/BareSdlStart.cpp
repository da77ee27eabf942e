// What a frame on screen costs with nothing of ours: the window, renderer and 720x1280 canvas
// texture the engine makes, with the engine's hints, cleared and presented FRAMES times.
// Prints "timing first_frame_ns=N" (CLOCK_MONOTONIC) after the first present, as
// `tessary --report-timings` does.
//
//   tessary_bare_sdl_start [--window] [--decode PNG]... [--font TTF] [--layers N] [--fps N] [FRAMES]
//
// --decode decodes a PNG (as the game's atlases are, RGBA), uploads it as a texture and holds
// it, so the program does the same image work and keeps the same texture memory as the game;
// --font opens a font and renders one line, as the first text of the game does; --layers draws
// N full-canvas copies of the first decoded texture into the canvas each frame (the fewest
// layers a picture needs is one: each canvas pixel written once) instead of a clear; --fps
// holds the frames to that rate by sleeping, as the game does without vsync.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    bool window = false;
    int frames = 60, layers = 0, fps = 0;
    std::vector<const char*> images;
    const char* fontPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) window = true;
        else if (std::strcmp(argv[i], "--decode") == 0 && i + 1 < argc) images.push_back(argv[++i]);
        else if (std::strcmp(argv[i], "--font") == 0 && i + 1 < argc) fontPath = argv[++i];
        else if (std::strcmp(argv[i], "--layers") == 0 && i + 1 < argc) layers = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--fps") == 0 && i + 1 < argc) fps = std::atoi(argv[++i]);
        else frames = std::atoi(argv[i]);
    }
    if (!window) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    int w = window ? 450 : 720, h = window ? 800 : 1280;
    Uint32 flags = window ? (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) : SDL_WINDOW_HIDDEN;
    SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win) return 1;
    SDL_Renderer* renderer = nullptr;
    if (window)
        renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) return 1;
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 720, 1280);
    std::vector<SDL_Texture*> textures;
    for (const char* path : images) {
        SDL_Surface* loaded = IMG_Load(path);
        if (!loaded) return 1;
        SDL_Surface* rgba = loaded;
        if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
            if (!rgba) return 1;
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, rgba);
        SDL_FreeSurface(rgba);
        if (!t) return 1;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    SDL_Texture* line = nullptr;
    if (fontPath) {
        if (TTF_Init() != 0) return 1;
        TTF_Font* font = TTF_OpenFont(fontPath, 32);
        if (!font) return 1;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Loading", SDL_Color{255, 255, 255, 255});
        if (s) {
            line = SDL_CreateTextureFromSurface(renderer, s);
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = 0;
    for (int f = 0; f < frames; ++f) {
        if (fps > 0 && last) {
            const Uint64 minTicks = freq / Uint64(fps), now = SDL_GetPerformanceCounter();
            if (now - last < minTicks) SDL_Delay(Uint32((minTicks - (now - last)) * 1000 / freq));
        }
        last = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderTarget(renderer, canvas);
        if (layers > 0 && !textures.empty()) {
            SDL_SetTextureBlendMode(textures[0], SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, textures[0], nullptr, nullptr);
            SDL_SetTextureBlendMode(textures[0], SDL_BLENDMODE_BLEND);
            for (int l = 1; l < layers; ++l) SDL_RenderCopy(renderer, textures[0], nullptr, nullptr);
        } else {
            SDL_SetRenderDrawColor(renderer, 20, 40, 80, 255);
            SDL_RenderClear(renderer);
        }
        if (line) SDL_RenderCopy(renderer, line, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (f == 0) {
            timespec ts{};
            clock_gettime(CLOCK_MONOTONIC, &ts);
            std::printf("timing first_frame_ns=%lld\n", static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
            std::fflush(stdout);
        }
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    if (line) SDL_DestroyTexture(line);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
