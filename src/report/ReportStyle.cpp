/*
 * Supplies the page's whole style sheet as one constant string. The rules for the screen come
 * first, and the @page and @media print blocks after them adjust sizes, hide parts and control
 * page breaks for paper. Many print rules have the same selector as a screen rule and win only
 * because they come later: .nota drops from 0.92rem to 7.5pt that way, and moving the print block
 * up would undo it. A selector takes effect only where the page's markup uses the same class or
 * id, so a name changed here must change there too.
 */
#include "report/ReportStyle.h"

namespace zq {

// The pointer is to a string literal, which lives as long as the program: the caller doesn't free
// it, and each call returns the same text.
const char* reportStyle() {
    // In a raw string, quotes and backslashes reach the browser as written: \00b7 is a CSS escape
    // for the middle dot between a pupil's sessions, not a C++ one. The text runs to the closing
    // delimiter, so a C++ comment put inside would become part of the CSS. Some rules depend on
    // each other: .taula scrolls sideways on screen but is made visible in print, since paper
    // can't scroll, and print-color-adjust keeps the background of .barra, which browsers may
    // otherwise leave out when printing.
    return R"css(
:root { color-scheme: light; }
body { font: 16px/1.5 system-ui, "Segoe UI", Roboto, "Noto Sans", "DejaVu Sans", sans-serif;
  color: #1b1b1b; background: #ffffff; max-width: 72rem; margin: 0 auto; padding: 1rem 1.25rem 3rem; }
h1 { font-size: 1.9rem; margin: 0.5rem 0 0.25rem; }
h2 { font-size: 1.45rem; margin: 2.25rem 0 0.75rem; padding-bottom: 0.2rem; border-bottom: 2px solid #1b1b1b; }
h3 { font-size: 1.2rem; margin: 1.75rem 0 0.5rem; overflow-wrap: anywhere; }
p.lead { margin: 0 0 0.5rem; color: #3d3d3d; font-size: 1.05rem; }
nav ul { display: flex; flex-wrap: wrap; gap: 0.25rem 1.25rem; list-style: none; padding: 0; margin: 0.75rem 0; }
a { color: #0b4f9c; }
a:focus-visible, .taula:focus-visible { outline: 3px solid #0b4f9c; outline-offset: 2px; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; font-size: 0.92rem; }
caption { text-align: left; font-weight: 600; padding: 0.25rem 0; }
th, td { border: 1px solid #8a8a8a; padding: 0.3rem 0.55rem; vertical-align: top; }
th { background: #eef1f6; text-align: left; font-weight: 600; }
th[scope="row"] { overflow-wrap: break-word; min-width: 11rem; max-width: 20rem; }
td.num, th.num { text-align: right; font-variant-numeric: tabular-nums; }
tr.cal th, tr.cal td { background: #fff3d6; }
td.dist { white-space: nowrap; }
.n { color: #3d3d3d; }
.barra { display: inline-block; width: 3.5rem; height: 0.5rem; background: #e4e4e4;
  margin-left: 0.4rem; vertical-align: middle; text-align: left;
  print-color-adjust: exact; -webkit-print-color-adjust: exact; }
.barra rect { fill: #3d3d3d; }
.regla { max-width: 52rem; }
.taula { overflow-x: auto; }
.nota { color: #3d3d3d; font-size: 0.92rem; max-width: 52rem; }
.figures { display: flex; flex-wrap: wrap; gap: 1rem 1.5rem; }
figure { margin: 0.5rem 0; }
figcaption { font-size: 0.9rem; color: #3d3d3d; max-width: 27.5rem; }
svg { max-width: 100%; height: auto; display: block; }
svg text { font-family: inherit; fill: #1b1b1b; }
svg .tick { font-size: 11px; fill: #3d3d3d; }
svg .count { font-size: 11px; }
svg .label, svg .name { font-size: 12px; }
svg .middle { text-anchor: middle; }
svg .end { text-anchor: end; }
svg .zero { font-weight: 700; fill: #1b1b1b; }
svg .grid { stroke: #d4d4d4; stroke-width: 1; }
svg .axis { stroke: #595959; stroke-width: 1.5; }
svg .value { stroke: #1b1b1b; stroke-width: 1; stroke-dasharray: 4 2; }
details.nota summary { cursor: pointer; }
svg.distr { display: inline-block; vertical-align: middle; margin-right: 0.3rem; }
.freq { display: block; font-size: 0.8rem; color: #3d3d3d; white-space: nowrap; }
td.res { white-space: nowrap; }
td.dis { min-width: 12rem; }
table.estimacions td { vertical-align: middle; }
ul.sessions { margin: 0.25rem 0 0.5rem; padding-left: 1.25rem; }
code { font-size: 0.9em; overflow-wrap: anywhere; }
@page { size: A4; margin: 12mm 10mm; }
@media print {
  body { font-size: 8.5pt; line-height: 1.3; max-width: none; padding: 0; }
  nav { display: none; }
  h1 { font-size: 15pt; margin: 0; }
  h2 { font-size: 12pt; margin: 0.8rem 0 0.3rem; break-after: avoid; }
  h3 { font-size: 10pt; margin: 0.6rem 0 0.15rem; break-after: avoid; }
  details.nota { display: none; }
  #classe { break-before: page; }
  table.ajuda, table.estimacions { width: 100%; }
  table.estimacions caption { display: none; }
  table.estimacions th { font-size: 6.5pt; }
  .alumne ul.sessions { margin: 0 0 0.2rem; padding: 0; list-style: none; font-size: 7.5pt;
    break-after: avoid; }
  .alumne ul.sessions li { display: inline; }
  .alumne ul.sessions li + li::before { content: " \00b7  "; }
  figure, tr, .figures { break-inside: avoid; }
  figure { margin: 0.2rem 0; }
  figure svg { width: 82mm; }
  figcaption { font-size: 7.5pt; max-width: 82mm; }
  a { color: inherit; text-decoration: none; }
  .taula { overflow: visible; }
  table { font-size: 7.5pt; margin: 0.2rem 0 0.4rem; }
  th, td { padding: 0.05rem 0.25rem; }
  th[scope="row"] { min-width: 30mm; }
  .barra { width: 12mm; height: 1.6mm; }
  svg.checks { width: 22mm; }
  svg.distr { width: 7mm; }
  td.dis { min-width: 40mm; }
  .freq { font-size: 6pt; line-height: 1.1; }
  .nota, .regla { font-size: 7.5pt; max-width: none; margin: 0.2rem 0; }
}
)css";
}

} // namespace zq
