#include "platform/TextScreen.h"

#include "platform/InternalError.h"

#include <algorithm>
#include <string>

namespace zq {
namespace {

std::size_t indexOf(int row, int column) {
    if (row < 1 || row > TextScreen::rows || column < 1 || column > TextScreen::columns) {
        throw InternalError("text cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column) + " is outside the 80x25 screen");
    }
    return static_cast<std::size_t>((row - 1) * TextScreen::columns + (column - 1));
}

} // namespace

const TextCell& TextScreen::cell(int row, int column) const {
    return cells_[indexOf(row, column)];
}

void TextScreen::setCell(int row, int column, TextCell cell) {
    cells_[indexOf(row, column)] = cell;
}

void TextScreen::fill(TextCell cell) {
    cells_.fill(cell);
}

void TextScreen::scrollUp(TextCell blank) {
    std::copy(cells_.begin() + columns, cells_.end(), cells_.begin());
    std::fill(cells_.end() - columns, cells_.end(), blank);
}

} // namespace zq
