// The window draws the nearest-neighbour picture itself exactly as SDL's
// software renderer drew it (into the 4:3 rectangle, the border colour around
// it), and, sharp or not, a changed area drawn alone gives the same window as
// the whole drawn anew.

#include "platform/sdl/PictureScaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zq {
namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

// A frame in which neighbouring pixels always differ, so that any pixel taken
// from the wrong place shows.
std::vector<std::uint32_t> patternFrame(std::uint32_t seed) {
    std::vector<std::uint32_t> frame(640 * 200);
    for (std::uint32_t i = 0; i < frame.size(); ++i) {
        frame[i] = opaque | ((i * 2654435761u + seed * 40503u) & 0xFFFFFFu);
    }
    return frame;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererFree {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureFree {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The window as SDL's software renderer drew it: the border colour cleared,
// the 640x200 texture copied into the 4:3 rectangle.
std::vector<std::uint32_t> rendererWindow(const std::vector<std::uint32_t>& frame, int width,
                                          int height, std::uint32_t border) {
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    std::unique_ptr<SDL_Renderer, RendererFree> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    std::unique_ptr<SDL_Texture, TextureFree> texture(SDL_CreateTexture(
        renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 640, 200));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture.get(), nullptr, frame.data(), 640 * 4);
    SDL_SetRenderDrawColor(renderer.get(), static_cast<Uint8>(border >> 16),
                           static_cast<Uint8>(border >> 8), static_cast<Uint8>(border), 255);
    SDL_RenderClear(renderer.get());
    const PictureRect r = letterbox(width, height);
    const SDL_Rect target{r.x, r.y, r.width, r.height};
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target);
    SDL_RenderPresent(renderer.get());
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            // The X server shows the low 24 bits only.
            pixels[static_cast<std::size_t>(y * width + x)] = row[x] & 0xFFFFFFu;
        }
    }
    return pixels;
}

std::vector<std::uint32_t> drawnWhole(const std::vector<std::uint32_t>& frame, int width,
                                      int height, std::uint32_t border,
                                      Scaling scaling = Scaling::Nearest) {
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width * height));
    const PictureScaler scaler(letterbox(width, height), scaling);
    fillBorder(scaler.target(), width, height, border | opaque, window, width);
    scaler.draw(frame, scaler.target(), window, width);
    return window;
}

std::vector<std::uint32_t> lowBits(std::vector<std::uint32_t> pixels) {
    for (std::uint32_t& p : pixels) {
        p &= 0xFFFFFFu;
    }
    return pixels;
}

// Window sizes of every kind: the base size and its multiples, wider and
// taller than 4:3, odd sizes, smaller than the picture, a full HD screen.
const int sizes[][2] = {{640, 480},  {1280, 960},  {800, 480},   {640, 600},
                        {1000, 500}, {1920, 1080}, {1366, 768},  {333, 250},
                        {641, 481},  {320, 240},   {1279, 1023}, {700, 700}};

TEST(PictureScaler, DrawsTheWindowAsSdlsSoftwareRendererDid) {
    const std::vector<std::uint32_t> frame = patternFrame(1);
    const std::uint32_t border = 0x0000AAu;
    for (const auto& [width, height] : sizes) {
        const std::vector<std::uint32_t> expected = rendererWindow(frame, width, height, border);
        EXPECT_EQ(lowBits(drawnWhole(frame, width, height, border)), expected)
            << width << "x" << height;
    }
}

TEST(PictureScaler, AChangedAreaDrawnAloneGivesTheWholeNewWindow) {
    const std::vector<std::uint32_t> before = patternFrame(1);
    const FrameArea areas[] = {{0, 0, 1, 1},    {639, 199, 1, 1}, {100, 150, 60, 18},
                               {312, 94, 8, 2}, {0, 0, 640, 200}, {517, 3, 123, 41}};
    for (const Scaling scaling : {Scaling::Nearest, Scaling::Sharp}) {
        for (const auto& [width, height] : sizes) {
            for (const FrameArea& area : areas) {
                std::vector<std::uint32_t> after = before;
                for (int y = area.y; y < area.y + area.height; ++y) {
                    for (int x = area.x; x < area.x + area.width; ++x) {
                        after[static_cast<std::size_t>(y * 640 + x)] ^= 0x00FFFFFFu;
                    }
                }
                std::vector<std::uint32_t> window = drawnWhole(before, width, height, 0, scaling);
                const PictureScaler scaler(letterbox(width, height), scaling);
                scaler.draw(after, scaler.windowArea(area), window, width);
                EXPECT_EQ(window, drawnWhole(after, width, height, 0, scaling))
                    << width << "x" << height << (scaling == Scaling::Sharp ? " sharp" : "")
                    << ", area at " << area.x << "," << area.y;
            }
        }
    }
}

TEST(PictureScaler, AreaOfThePictureCoversTheWindowPixelsShowingIt) {
    // The picture at (167,0), 666x500: one source row is 2.5 window rows, one
    // source column a little over one.
    const PictureScaler nearest(letterbox(1000, 500), Scaling::Nearest);
    EXPECT_EQ(nearest.target(), (PictureRect{167, 0, 666, 500}));
    EXPECT_EQ(nearest.windowArea(wholeFrame), nearest.target());
    const PictureRect r = nearest.windowArea(FrameArea{0, 0, 1, 1});
    EXPECT_EQ(r.x, 167);
    EXPECT_EQ(r.y, 0);
    EXPECT_GE(r.width, 1);
    EXPECT_LE(r.width, 2);
    EXPECT_GE(r.height, 2);
    EXPECT_LE(r.height, 3);
    EXPECT_EQ(nearest.windowArea(FrameArea{10, 10, 0, 5}), PictureRect{});
    // Sharp, source row 1 covers window rows 2.5 to 5: rows 2 to 4, the first
    // blended with row 0; source column 1 covers 1.04 to 2.08: columns 1 and 2.
    const PictureScaler sharp(letterbox(1000, 500), Scaling::Sharp);
    EXPECT_EQ(sharp.windowArea(wholeFrame), sharp.target());
    EXPECT_EQ(sharp.windowArea(FrameArea{1, 1, 1, 1}), (PictureRect{168, 2, 2, 3}));
}

} // namespace
} // namespace zq
