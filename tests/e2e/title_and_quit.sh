#!/usr/bin/env bash
# The built game in a real 80x24 terminal: the title screen shows, Q ends it with status 0,
# and the shell's screen comes back as it was.
set -euo pipefail
game=$1
source "$(dirname "$0")/../support/needs.sh"
need_tool tmux tmux
source "$(dirname "$0")/tmux_session.sh"

start_shell 80 24
run_game ""
wait_for "Press P to Play"
expect_shows "╔══════"
expect_shows "║           Press Q to Quit            ║"
expect_hidden "shell-42-marker"
[[ $(pane_flag alternate_on) == 1 ]] || fail "the game does not use the alternate screen"
[[ $(pane_flag cursor_flag) == 0 ]] || fail "the cursor shows during the game"

tmux_ send-keys -t e2e q
expect_status game-status 0
expect_shows "shell-42-marker"
expect_hidden "Press P to Play"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was not left"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was not shown again"
echo "ok"
