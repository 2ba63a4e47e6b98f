#pragma once
// The paragraphs of the four instruction pages: each from its first row on,
// a line every other row, from column 15 (the doubled blanks of the texts
// justify them between columns 15 and 72).

#include "texts/TextId.h"

#include <array>

namespace zq {

struct InstructionParagraph {
    int page;
    int firstRow;
    TextId text;
};

inline constexpr int instructionPageCount = 4;
inline constexpr int instructionColumn = 15;
inline constexpr int instructionRowStep = 2;

inline constexpr std::array<InstructionParagraph, 9> instructionParagraphs{{
    {1, 7, TextId::instructions_page1_aim},
    {1, 14, TextId::instructions_page1_source},
    {2, 7, TextId::instructions_page2_separately},
    {2, 16, TextId::instructions_page2_stop},
    {3, 7, TextId::instructions_page3_illustration},
    {3, 18, TextId::instructions_page3_move},
    {4, 7, TextId::instructions_page4_keys},
    {4, 13, TextId::instructions_page4_f9},
    {4, 16, TextId::instructions_page4_f10},
}};

} // namespace zq
