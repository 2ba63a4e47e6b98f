#pragma once
// The 80x25 colour text screen: CP437 cells with their colours, and the cursor.

#include <array>
#include <cstdint>

namespace zq {

struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;
    std::uint8_t background = 0;
    bool operator==(const TextCell&) const = default;
};

class TextScreen {
  public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    // Rows and columns count from 1, as on the PC; a cell outside the screen
    // is an InternalError.
    const TextCell& cell(int row, int column) const;
    void setCell(int row, int column, TextCell cell);
    void fill(TextCell cell);
    // Moves rows 2..25 up by one and blanks row 25 with the given cell.
    void scrollUp(TextCell blank);

  private:
    std::array<TextCell, columns * rows> cells_{};
};

} // namespace zq
