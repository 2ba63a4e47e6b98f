#pragma once
// Whether OpenGL would draw the window on the processor (llvmpipe and the
// like, under a virtual or remote X server). The picture then goes straight
// into the X server's shared image instead: every frame through such a GL
// costs many times more processor time, and merely making its context starts
// a dozen threads and loads a compiler.

struct SDL_Window;
struct SDL_Renderer;

namespace zq {

// Known before any GL is made: there is no graphics device to render on, or
// the X server offers no direct rendering (DRI2, DRI3), so any GL would be
// software.
bool windowSystemRendersOnProcessor(SDL_Window* window);

// Known from a renderer that was made: it is OpenGL and its GL is software.
bool rasterisesOnProcessor(SDL_Renderer* renderer);

} // namespace zq
