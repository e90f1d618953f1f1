#!/usr/bin/env bash
# A whole session of the built game in a real 80x24 terminal with TERM=xterm (8 colours) and
# no locale: the instruction pages, a game of fifteen turns through the final screen, back to
# the title screen and out with Q. Every screen must show as it must, cell for cell.
set -euo pipefail
game=$1
source "$(dirname "$0")/../support/needs.sh"
need_tool tmux tmux
source "$(dirname "$0")/tmux_session.sh"

start_shell 80 24
run_game xterm
wait_for "Press P to Play"
expect_screen title

# The four pages, each turned by a key; Esc on the last one goes back at once.
tmux_ send-keys -t e2e h
expect_screen help-page-1
for page in 2 3 4; do
    tmux_ send-keys -t e2e Space
    expect_screen help-page-$page
done
tmux_ send-keys -t e2e Escape
expect_screen title

# Each turn: the first roll, then the letter of the next area, which scores it at once.
# Ones to Sixes score the dice of their face; Yarborough the sum of all; Vorlask five of a
# kind plus 50. The other scores are taken as shown; the totals must add them all up.
started=$(now_ms)
tmux_ send-keys -t e2e p
for letter in A B C D E F G H I J K L M N O; do
    wait_for_hold_selection
    expect_game_screen 1 1 ""
    read_dice
    sum=$((dice[0] + dice[1] + dice[2] + dice[3] + dice[4]))
    case $letter in
        [A-F])
            face=$(($(printf '%d' "'$letter") - 64))
            wanted=0
            for shown in "${dice[@]}"; do ((shown == face)) && wanted=$((wanted + face)); done
            ;;
        N) wanted=$sum ;;
        O)
            wanted=0
            [[ "${dice[*]}" == "${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]} ${dice[0]}" ]] &&
                wanted=$((sum + 50))
            ;;
        *) wanted="" ;;
    esac
    tmux_ send-keys -t e2e "${letter,,}"
    [[ $letter == O ]] && break
    wait_for_score "$letter"
    if [[ -n $wanted ]] && ((scores[$letter] != wanted)); then
        fail "area $letter scored ${scores[$letter]} for the dice ${dice[*]}, not $wanted"
    fi
done
scores[O]=$wanted

# The final screen: the grand total of all fifteen areas and the remark of its band.
wait_for "FINAL SCORE:"
basic=$((scores[A] + scores[B] + scores[C] + scores[D] + scores[E] + scores[F]))
grand=$basic
for letter in G H I J K L M N O; do grand=$((grand + scores[$letter])); done
grand=$((grand + $(bonus_for $basic)))
if ((grand < 300)); then remark="Oh well. Maybe next time."; elif ((grand < 350)); then
    remark="Nice job!"; elif ((grand < 400)); then remark="Awesome!"
else remark="Brallenquistmore Vorlask Champion!"; fi
# The fixture's screen is that of 299: the score and the remark put in over its own.
mapfile -t final < <(fixture_rows final)
final[8]=$(splice "${final[8]}" 39 "$(printf '%-5s' " $grand")")
final[10]=$(splice "${final[10]}" 27 "$(printf '%-34s' "$remark")")
expect_rows final "the final screen"
echo "the game took $(($(now_ms) - started)) ms; grand total $grand"

# Any key: the title screen afresh; Q ends the game with status 0 and the shell comes back.
tmux_ send-keys -t e2e Space
expect_screen title
tmux_ send-keys -t e2e q
expect_status game-status 0
expect_shows "shell-42-marker"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the alternate screen was not left"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was not shown again"
echo "ok"
