#pragma once
// The texts of the four instruction pages, CP437. The doubled blanks justify
// the paragraphs between columns 15 and 72.

#include <array>
#include <string_view>

namespace zq {

struct InstructionLine {
    int page;
    int row;
    std::string_view text;
};

inline constexpr int instructionPageCount = 4;
inline constexpr int instructionColumn = 15;

inline constexpr std::array<InstructionLine, 27> instructionLines{{
    {1, 7, "L'objectiu del programa \x82s  incrementar la  intuici\xa2 en la"},
    {1, 9,
     "determinaci\xa2 gr\x85"
     "fica  de la  MITJANA  i la  MEDIANA  d'una"},
    {1, 11, "distribuci\xa2 de freq\x9a\x8ancies."},
    {1, 14, "La distribuci\xa2  de frequ\x8ancies  amb  qu\x8a  s'opera  pot ser"},
    {1, 16, "proposada pel  propi  usuari,  escollida  per  aquest d'un"},
    {1, 18, "conjunt d'exemples  preparats de qu\x8a  disposa el programa,"},
    {1, 20, "o b\x82 creada totalment a l'atzar."},
    {2, 7, "La  determinaci\xa2  de  la   MITJANA  i  de  la  MEDIANA  es"},
    {2, 9, "realitza  separadament  tot i que \x82s possible  visualitzar"},
    {2, 11, "la  posici\xa2   d'un   dels   par\x85metres  mentre   s'intenta"},
    {2, 13, "determinar la de l'altre."},
    {2, 16, "En un primer intent  caldr\x85  polsar l'espaiador per aturar"},
    {2, 18,
     "la fletxa  m\x95"
     "bil que  apareix a la pantalla, quan hom cre-"},
    {2, 20, "gui  que est\x85 situada en la posici\xa2  corresponent al valor"},
    {2, 22, "del par\x85metre que s'intenta localitzar."},
    {3, 7,
     "Una  il.lustraci\xa2   gr\x85"
     "fica   indicar\x85  si   l'aproximaci\xa2"},
    {3, 9, "realitzada  \x82s  o  no  correcta i,  si no ho fos,  ajudar\x85"},
    {3, 11, "l'usuari a decidir cap a quin costat  - dreta o esquerra -"},
    {3, 13, "ha  de  moure la  fletxa per tal  d'aconseguir  una millor"},
    {3, 15, "aproximaci\xa2."},
    {3, 18, "Llavors amb les tecles de moviment de cursor podrem situar"},
    {3, 20,
     "la fletxa m\x95"
     "bil  en una altra posici\xa2  i intentar una nova"},
    {3, 22, "aproximaci\xa2 tot polsant la tecla  HOME. "},
    {4, 7, "Dues tecles predefinides permeten tallar el treball que"},
    {4, 9, "hom estigui realitzant"},
    {4, 13, "F9  permet passar a un altre exemple."},
    {4, 16, "F10 acaba l'execuci\xa2 del programa."},
}};

} // namespace zq
