#pragma once
// What the page does for the program: the functions of zeltora_web.js, the
// JavaScript side of the browser front end.

#include <cstdint>

extern "C" {

// Puts an area of a frame of width x height pixels (bytes R, G, B, A for each
// pixel) into the canvas, and paints the border around it. A frame of
// another size than the last is sent whole.
void zq_web_show(const void* rgba, int width, int height, int areaX, int areaY, int areaWidth,
                 int areaHeight, std::uint32_t borderRgb);
// Shows the cursor over the canvas at the area (x, y, width, height) of the
// scaled picture, its pixels lit (bytes R, G, B, A), blinking; restartBlink:
// it has just moved, and shows at once for a half period. No area: no cursor.
void zq_web_cursor(const void* rgba, int x, int y, int width, int height, int restartBlink);
// How the page wants the picture: the canvas's size in the screen's pixels,
// which it writes, and 1 for the sharp picture, 0 for whole pixels.
int zq_web_picture_size(int* width, int* height);
// Takes the oldest keydown event from the page's queue: writes its `key` value
// (UTF-8, cut to capacity) and whether it is a repeat, and returns the length,
// or -1 when the queue is empty.
int zq_web_take_key(char* name, int capacity, int* repeat);
int zq_web_key_pending();
// Gives the browser control for the given time (any length: one beyond what a
// timer holds is as good as no end), or until a keydown event when wakeOnInput
// is set, or until the page wants something drawn anew or a new start. The
// program's stack is kept meanwhile (asyncify).
void zq_web_sleep(double milliseconds, int wakeOnInput);
// A square-wave tone through the page's audio, once the pupil has touched a key.
void zq_web_beep(int frequency, int milliseconds);
// The screen's notes for the page's keys and live region, UTF-8: the keys the
// program acts on as key-script tokens joined by blanks, or null while it
// waits for nothing; their legend; the screen in words.
void zq_web_screen_notes(const char* keys, const char* legend, const char* description);
// The table a text screen shows (ScreenNotes::table), for the page's markup,
// UTF-8: its caption, the headers of its columns, then its rows, one a line,
// the cells of a line parted by tabs. Null when the screen shows none.
void zq_web_screen_table(const char* table);
// The visual bell's flash around the picture begins (1) or ends (0).
void zq_web_bell(int lit);
// Tells the page that the program has ended: it offers to start it again.
void zq_web_program_ended();
// Whether the pupil has asked for a new start since the end; the request also
// ends a sleep.
int zq_web_restart_requested();
// The pupil's name as the page's field has it, and the local time now as
// ISO 8601 with its offset from UTC: each writes its text (UTF-8, cut to
// capacity, ended by a NUL) and returns its whole length in bytes.
int zq_web_pupil_name(char* name, int capacity);
// The school platform's id of the pupil, where the page runs inside one; as
// the name, its length 0 where there is none.
int zq_web_pupil_id(char* id, int capacity);
int zq_web_local_time(char* time, int capacity);
// The language the page wants the program to speak: its code ("ca", "es" or
// "en", UTF-8, cut to capacity, ended by a NUL); returns its whole length in
// bytes, 0 when the page names none.
int zq_web_language(char* code, int capacity);
// The program's table of texts of the language (its code), which the program
// does not carry, as the page fetched it: copies it into the buffer where it
// fits the capacity, and returns its whole length in bytes, or -1 while the
// page has none.
int zq_web_language_table(const char* code, void* buffer, int capacity);
// The language the program speaks from now on (its code, UTF-8): the screen's
// words, legend and description are in it.
void zq_web_program_language(const char* code);
// A warning for the page's console.
void zq_web_warn(const char* message);
// A line of the log (UTF-8, without its line feed), as it is written.
void zq_web_log_line(const char* line);
}
