#pragma once
// The pixel display of the colour graphics adapter: 320x200 in four colours
// (mode 1) or 640x200 in two (mode 2), with the drawing operations the program
// uses. Coordinates are reals, rounded to the nearest pixel (halves upward);
// whatever falls outside the screen is clipped.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

namespace zq {

struct Point {
    float x = 0;
    float y = 0;
};

// An end point given relative to the start of the segment.
struct Offset {
    float dx = 0;
    float dy = 0;
};

enum class LineKind { Segment, Box, FilledBox };

inline constexpr std::uint16_t solidMask = 0xFFFF;
inline constexpr std::uint16_t dottedMask = 0x2222;

class GraphicsScreen {
  public:
    static constexpr int maxWidth = 640;
    static constexpr int height = 200;

    // Enters mode 1 (320x200, 2 bits a pixel) or 2 (640x200, 1 bit a pixel),
    // with every pixel 0 and the last point at the centre of the screen.
    void reset(int mode);
    void clear();

    int mode() const { return mode_; }
    int width() const { return mode_ == 2 ? 640 : 320; }
    int bitsPerPixel() const { return mode_ == 2 ? 1 : 2; }

    // start omitted: the last point. A segment with a dot mask starts the mask
    // afresh at its start point, most significant bit first; a 0 bit leaves its
    // pixel as it was. Box and FilledBox take the two points as opposite corners.
    void drawLine(std::optional<Point> start, std::variant<Point, Offset> end, int colour,
                  LineKind kind = LineKind::Segment, std::uint16_t mask = solidMask);
    // The rectangle between two opposite corners in one colour: its outline
    // (drawBox) or all of it (fillBox); the second corner becomes the last point.
    void drawBox(Point corner1, Point corner2, int colour) {
        drawLine(corner1, corner2, colour, LineKind::Box);
    }
    void fillBox(Point corner1, Point corner2, int colour) {
        drawLine(corner1, corner2, colour, LineKind::FilledBox);
    }
    void setPixel(Point p, int colour);

    // Paints every pixel 4-connected to the seed through pixels not of the border
    // colour, the seed and pixels already of the fill colour included. A seed of
    // the border colour, or off the screen, paints nothing.
    void floodFill(Point seed, int fillColour, int borderColour);
    // The same, painting each pixel (x, y) with the tile's pixel x mod 4 (mode 1)
    // of its row byte y mod tile length.
    void floodFillTile(Point seed, std::span<const std::uint8_t> tile, int borderColour);

    // Colour of a pixel; -1 off the screen.
    int pointColour(Point p) const;

    // Copies the rectangle between two corners into an image buffer: word 0 the
    // width in bits, word 1 the height, then the rows padded to whole bytes,
    // leftmost pixel in the most significant bits. Throws std::length_error when
    // the buffer is too small (nothing is written then) and std::out_of_range
    // when the rectangle is not wholly on the screen.
    void getImage(Point corner1, Point corner2, std::span<std::uint8_t> buffer) const;
    // Exclusive-or of an image onto the screen with its top-left corner at p;
    // parts off the screen are clipped. Throws std::length_error when the buffer
    // is shorter than its header says.
    void putImage(Point topLeft, std::span<const std::uint8_t> buffer);

    // Byte size of the image of a w x h pixel rectangle in this mode.
    std::size_t imageSize(int w, int h) const;

    // Raw access for the display renderer and tests.
    int pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * maxWidth + x)]; }
    void setRawPixel(int x, int y, int colour);
    // The current point that every drawing operation leaves behind.
    Point lastPoint() const { return {static_cast<float>(lastX_), static_cast<float>(lastY_)}; }

    // Bumped by every change, so a front end redraws only when something changed.
    std::uint64_t generation() const { return generation_; }

  private:
    // Sets an on-screen pixel to the colour masked to the mode; ignores others.
    void plot(int x, int y, int colour);
    void setLast(int x, int y);

    int mode_ = 1;
    std::array<std::uint8_t, maxWidth * height> pixels_{};
    int lastX_ = 160;
    int lastY_ = 100;
    std::uint64_t generation_ = 0;
};

} // namespace zq
