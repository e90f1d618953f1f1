/* The least any curses game does before its first screen: the player's locale, the terminal
   taken, one line drawn and shown, a key, the terminal handed back. The bench measures the
   game against it, on the same terminal, in the same run. */

#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    mvaddstr(0, 0, "Press a key: the floor is drawn.");
    refresh();
    getch();
    endwin();
    return 0;
}
