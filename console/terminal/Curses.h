#pragma once

// Curses for the files that draw through it. Include it after the project's own headers:
// curses' macros would otherwise clash with their names.
#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#ifdef VORLASK_NCURSESW_FOLDER
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif
