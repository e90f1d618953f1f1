#!/usr/bin/env bash
# What the host's terminal does to the game screen, with TERM=xterm-256color and no locale:
# a start in too small a window, resizes and Ctrl-Z during a roll and between rolls. After
# each, once the dice have stopped, the whole screen must show as the game drew it.
set -euo pipefail
game=$1
source "$(dirname "$0")/../support/needs.sh"
need_tool tmux tmux
source "$(dirname "$0")/tmux_session.sh"

# Started in 60x20: the notice; enlarged: the whole title screen.
start_shell 60 20
run_game xterm-256color
wait_for "Vorlask needs a terminal of at least 80x24; this one is"
expect_shows "60x20."
expect_hidden "Press P to Play"
tmux_ resize-window -t e2e -x 80 -y 24
expect_screen title

# Resized while the first roll goes on: centred in 100x30 while the dice still roll (no
# cursor yet), then too small, then 80x24 again.
tmux_ send-keys -t e2e p
tmux_ resize-window -t e2e -x 100 -y 30
wait_for_line "^ \{12\}┌─"
expect_hidden "↑"
tmux_ resize-window -t e2e -x 60 -y 20
wait_for "60x20."
tmux_ resize-window -t e2e -x 80 -y 24
wait_for_hold_selection
expect_game_screen 1 1 ""

# Die 3 held and the cursor under it; then too small and back, and Ctrl-Z and fg.
tmux_ send-keys -t e2e 6 6 5
wait_for "↓"
wait_for_still 200
expect_game_screen 1 3 "3"
read_dice
held_face=${dice[2]}
tmux_ resize-window -t e2e -x 60 -y 20
wait_for "60x20."
tmux_ resize-window -t e2e -x 80 -y 24
wait_for "GRAND TOTAL:"
expect_game_screen 1 3 "3"
tmux_ send-keys -t e2e C-z
wait_for "Stopped"
expect_hidden "GRAND TOTAL:"
tmux_ send-keys -t e2e "fg" Enter
wait_for "GRAND TOTAL:"
expect_game_screen 1 3 "3"

# Ctrl-Z as soon as the second roll shows its number, fg while it still rolls.
tmux_ send-keys -t e2e Space
wait_for "Roll 2"
tmux_ send-keys -t e2e C-z
wait_for "Stopped"
tmux_ send-keys -t e2e "fg" Enter
wait_for_hold_selection
expect_game_screen 2 1 "3"
read_dice
((dice[2] == held_face)) || fail "the held die 3 changed from $held_face to ${dice[2]}"

# The third roll, resized meanwhile: then no cursor, as the area's letter is awaited.
tmux_ send-keys -t e2e Space
wait_for "Roll 3"
tmux_ resize-window -t e2e -x 90 -y 26
tmux_ resize-window -t e2e -x 80 -y 24
wait_for_still 500
expect_game_screen 3 0 "3"
read_dice
((dice[2] == held_face)) || fail "the held die 3 changed from $held_face to ${dice[2]}"
ones=0
for face in "${dice[@]}"; do ((face == 1)) && ones=$((ones + 1)); done

# A scores the ones of the third roll; the next turn starts with roll 1 and no die held.
tmux_ send-keys -t e2e a
wait_for_score A
((scores[A] == ones)) || fail "area A scored ${scores[A]} for the dice ${dice[*]}"
wait_for_hold_selection
expect_game_screen 1 1 ""

# Esc leaves the game for the title screen; Q ends the program. (Since the stop, the shell
# reports the game's status as that of fg.)
tmux_ send-keys -t e2e Escape
expect_screen title
tmux_ send-keys -t e2e q
wait_for_gone "Press Q to Quit"
tmux_ send-keys -t e2e "echo fg-status=\$?" Enter
expect_status fg-status 0
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was not left"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was not shown again"
echo "ok"
