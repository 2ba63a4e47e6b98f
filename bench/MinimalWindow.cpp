// The least a window program can do before its first frame: open a 640x480
// window, make the renderer the program ends up with under a virtual X
// server (SDL's software renderer writing straight into the server's shared
// image), put one 640x200 picture into a streaming texture and present it
// scaled to 4:3. Then it waits for the window to be closed. It is the yardstick
// for the program's own start-up time.

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("ZELTORAQUIMBAVEST", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Texture* texture = renderer != nullptr
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                   SDL_TEXTUREACCESS_STREAMING, 640, 200)
                               : nullptr;
    if (texture == nullptr) {
        std::fprintf(stderr, "minimal_window: %s\n", SDL_GetError());
        return 1;
    }
    // The text screen's blue, as the program's first screen mostly is.
    const std::vector<std::uint32_t> picture(640 * 200, 0x0000AAu);
    SDL_UpdateTexture(texture, nullptr, picture.data(), 640 * 4);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
