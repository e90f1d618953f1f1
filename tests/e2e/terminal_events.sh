#!/usr/bin/env bash
# What the host's terminal does to the running game: resizes, too small a window, Ctrl-Z and
# fg, Ctrl-C. The game must survive or end cleanly, and always draw its whole screen again.
set -euo pipefail
game=$1
source "$(dirname "$0")/../support/needs.sh"
need_tool tmux tmux
source "$(dirname "$0")/tmux_session.sh"

title_row="║           Press Q to Quit            ║"

start_shell 80 24
run_game ""
wait_for "$title_row"

# Too small: the notice with the size needed; enlarged again: the whole title screen.
tmux_ resize-window -t e2e -x 60 -y 20
wait_for "Vorlask needs a terminal of at least 80x24; this one is"
expect_shows "60x20."
expect_hidden "Press P to Play"
tmux_ resize-window -t e2e -x 100 -y 30
wait_for "$title_row"
expect_shows "for lots more DOS games!"
# Centred in the larger window: the 40-column frame starts in column 31.
screen_text | grep -q "^ \{30\}╔═" || fail "the title screen is not centred in 100x30"

# Ctrl-Z hands the terminal to the shell; fg brings the whole screen back.
tmux_ resize-window -t e2e -x 80 -y 24
expect_screen title
tmux_ send-keys -t e2e C-z
wait_for "Stopped"
expect_shows "shell-42-marker"
[[ $(pane_flag alternate_on) == 0 ]] || fail "suspended, but the alternate screen is still on"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "suspended, but the cursor is still hidden"
tmux_ send-keys -t e2e "fg" Enter
# The whole window: after the resizes, tmux may leave pieces of the game on the shell's screen.
expect_screen title
[[ $(pane_flag alternate_on) == 1 ]] || fail "resumed, but not on the alternate screen"
[[ $(pane_flag cursor_flag) == 0 ]] || fail "resumed, but the cursor shows"

# Ctrl-C ends it as an interrupt does, with the terminal handed back. (Since the stop, the
# shell reports the game's status as that of fg.)
tmux_ send-keys -t e2e C-c
wait_for_gone "$title_row"
tmux_ send-keys -t e2e "echo fg-status=\$?" Enter
expect_status fg-status 130
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was not left"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was not shown again"
# The shell's line editing works again: what is typed is echoed.
tmux_ send-keys -t e2e "echo typed-\$((2+3))" Enter
wait_for "typed-5"
echo "ok"
