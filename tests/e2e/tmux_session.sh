# Helpers for driving a program in a real terminal: a private tmux server with one window.
# Source it, then call start_shell; the server is removed when the script exits.

tmux_socket="vorlask-e2e-$$-${RANDOM}"

tmux_() { tmux -L "$tmux_socket" -f /dev/null "$@"; }

stop_tmux() { tmux_ kill-server >/dev/null 2>&1 || true; }
trap stop_tmux EXIT

now_ms() { date +%s%3N; }

fail() {
    echo "FAIL: $*" >&2
    echo "--- the terminal shows:" >&2
    screen_text >&2 || true
    exit 1
}

# A bare interactive shell, with job control and no locale, in a window of the given size.
start_shell() {
    local columns=$1 rows=$2
    tmux_ new-session -d -s e2e -x "$columns" -y "$rows" \
        "env -u LANG -u LC_ALL -u LC_CTYPE PS1='$ ' bash --norc --noprofile -i" ||
        fail "tmux could not start"
    tmux_ set-option -t e2e status off >/dev/null
    wait_for '$' 5
}

# The window's text, a blank on any background but black shown as the full block it stands
# for: where a terminal has a colour as a background, the game draws its blocks so.
screen_text() { tmux_ capture-pane -p -e -N -t e2e | solid_blanks; }
solid_blanks() {
    perl -CSD -pe '
        sub background {
            my @p = map { $_ eq "" ? 0 : $_ } split /;/, $_[0], -1;
            @p = (0) unless @p;
            while (@p) {
                my $p = shift @p;
                if ($p == 0 || $p == 40 || $p == 49) { $solid = 0; }
                elsif (($p >= 41 && $p <= 47) || ($p >= 100 && $p <= 107)) { $solid = 1; }
                elsif (($p == 38 || $p == 48) && @p && $p[0] == 5) {
                    shift @p; my $n = shift @p; $solid = $n != 0 if $p == 48;
                } elsif (($p == 38 || $p == 48) && @p && $p[0] == 2) {
                    shift @p; my @rgb = splice @p, 0, 3; $solid = ($rgb[0] || $rgb[1] || $rgb[2]) ? 1 : 0 if $p == 48;
                }
            }
            return "";
        }
        s/\e\[([0-9;]*)m|\e[^\[]|( )/defined $2 ? ($solid ? "\x{2588}" : " ") : defined $1 ? background($1) : ""/ge;
    '
}
pane_flag() { tmux_ display-message -p -t e2e "#{$1}"; }

# Waits until the text shows in the window; fails after the timeout (seconds).
wait_for() {
    local text=$1 timeout=${2:-5}
    local deadline=$(($(now_ms) + timeout * 1000))
    while (($(now_ms) < deadline)); do
        if screen_text | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.02
    done
    fail "timed out after ${timeout}s waiting for: $text"
}

# Waits until the text has gone from the window.
wait_for_gone() {
    local text=$1 timeout=${2:-5}
    local deadline=$(($(now_ms) + timeout * 1000))
    while (($(now_ms) < deadline)); do
        if ! screen_text | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.02
    done
    fail "timed out after ${timeout}s waiting for this to go: $text"
}

# Waits until a line of the window matches the (basic) regular expression.
wait_for_line() {
    local pattern=$1 timeout=${2:-5}
    local deadline=$(($(now_ms) + timeout * 1000))
    while (($(now_ms) < deadline)); do
        if screen_text | grep -q -- "$pattern"; then
            return 0
        fi
        sleep 0.02
    done
    fail "timed out after ${timeout}s waiting for a line like: $pattern"
}

# Waits for the line "name=N" that the shell prints (not the command line that asks for it)
# and fails unless N is the status wanted.
expect_status() {
    local name=$1 wanted=$2 shown
    wait_for_line "^$name=[0-9][0-9]*\$" 10
    shown=$(screen_text | sed -n "s/^$name=\([0-9][0-9]*\)\$/\1/p" | tail -1)
    [[ $shown == "$wanted" ]] || fail "the game ended with $name $shown, not $wanted"
}

expect_shows() { screen_text | grep -qF -- "$1" || fail "not shown: $1"; }
expect_hidden() { ! screen_text | grep -qF -- "$1" || fail "still shown: $1"; }

# ---------------------------------------------------------------------------------------------
# The game's screens as the terminal shows them. Columns are counted in characters, so the
# script itself works in UTF-8 whatever the caller's locale; the game's shell has none.
export LC_ALL=C.UTF-8
fixture_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../fixtures" && pwd)"

# Starts the game from the shell, with TERM as given (the pane's own if empty), between a
# marker line and a status line. The marker is computed and the status line is matched whole
# (expect_status), so that the typed command line cannot pass for either.
run_game() {
    local term=$1
    # shellcheck disable=SC2154 # $game is the script's own argument
    tmux_ send-keys -t e2e \
        "echo shell-\$((6*7))-marker; ${term:+TERM=$term }'$game'; echo game-status=\$?" Enter
}

# Waits until the window has not changed for the given time (ms): the dice have stopped.
wait_for_still() {
    local quiet=${1:-300} timeout=${2:-10}
    local deadline=$(($(now_ms) + timeout * 1000)) last="" current since
    since=$(now_ms)
    while (($(now_ms) < deadline)); do
        current=$(screen_text)
        if [[ $current != "$last" ]]; then
            last=$current
            since=$(now_ms)
        elif (($(now_ms) - since >= quiet)); then
            return 0
        fi
        sleep 0.03
    done
    fail "the window still changes after ${timeout}s"
}

# The glyph rows 1 to 24 of a whole-screen fixture as an 80x24 terminal shows them: trailing
# blanks dropped, a 40-column screen centred.
fixture_rows() {
    local file="$fixture_dir/$1.screen" indent=""
    [[ -f $file ]] || fail "no fixture $file"
    grep -qx "columns 40" "$file" && indent="                    "
    sed -n '/^glyphs:$/,/^foreground:$/p' "$file" | sed -n 's/^[0-9][0-9] \{0,1\}//p' |
        head -24 | sed "s/^/$indent/; s/ *\$//"
}

# Takes what the window shows now into the array `rows` (rows[0] is row 1).
snapshot() { mapfile -t rows < <(screen_text | sed 's/ *$//'); }

# Fails, showing the difference, unless the snapshot shows exactly the lines of the array.
compare_rows() {
    local -n wanted=$1
    local what=$2 differences
    if ! differences=$(diff <(printf '%s\n' "${wanted[@]}") <(printf '%s\n' "${rows[@]}")); then
        fail "$what is not as it must be (< wanted, > shown):"$'\n'"$differences"
    fi
}

# Fails unless the window shows exactly the lines of the array, waiting a little for them.
expect_rows() {
    local -n lines=$1
    local deadline=$(($(now_ms) + 5000))
    while (($(now_ms) < deadline)); do
        snapshot
        [[ $(printf '%s\n' "${rows[@]}") == "$(printf '%s\n' "${lines[@]}")" ]] && return 0
        sleep 0.05
    done
    compare_rows "$1" "$2"
}

# Fails unless the window shows the fixture's screen.
expect_screen() {
    local -a screen
    # shellcheck disable=SC2034 # read through a name reference
    mapfile -t screen < <(fixture_rows "$1")
    expect_rows screen "the $1 screen"
}

# The line with the text put in from the column (from 1) on, padded with blanks as needed.
splice() {
    local line=$1 column=$2 text=$3
    while ((${#line} < column - 1)); do line+=" "; done
    printf '%s' "${line:0:column-1}$text${line:column-1+${#text}}"
}

# The number printed at a cell (its sign position) of the snapshot, or nothing.
number_at() {
    local cells=${rows[$1 - 1]:$2 - 1:5}
    [[ $cells =~ ^\ ([0-9]+)(\ |$) ]] && echo "${BASH_REMATCH[1]}"
}

# The six faces as the three rows of a die show them, "■" for a pip.
die_faces=("" "███████ ███■███ ███████" "█■█████ ███████ █████■█" "█■█████ ███■███ █████■█"
    "█■███■█ ███████ █■███■█" "█■███■█ ███■███ █■███■█" "█■███■█ █■███■█ █■███■█")
die_column() { echo $((17 + 11 * ($1 - 1))); }
die_cells() {
    local column
    column=$(die_column "$1")
    echo "${rows[2]:column-1:7} ${rows[3]:column-1:7} ${rows[4]:column-1:7}"
}
# The face die n shows in the snapshot, or nothing if its cells show none.
die_face() {
    local cells face
    cells=$(die_cells "$1")
    for face in 1 2 3 4 5 6; do
        [[ $cells == "${die_faces[face]}" ]] && echo "$face" && return 0
    done
    return 0
}
# The five faces of the snapshot into the array `dice` (dice[0] is die 1); fails if a die
# shows no face.
read_dice() {
    local n face
    dice=()
    for n in 1 2 3 4 5; do
        face=$(die_face "$n")
        [[ -n $face ]] || fail "die $n shows no face: $(die_cells "$n")"
        dice+=("$face")
    done
}

# The cell of an area's score (row and sign column), by its letter.
area_cell() {
    local index
    index=$(($(printf '%d' "'$1") - $(printf '%d' "'A")))
    if ((index < 6)); then
        echo "$((10 + index)) 18"
    else
        echo "$((4 + index)) 64"
    fi
}

# The scores shown so far, by area letter; the test fills it in as the areas are scored.
declare -A scores=()

# The bonus for a Basic Section total. (The bands are 63 to 71, 72 to 78 and 79 up, whatever
# the instruction page says.)
bonus_for() {
    if (($1 >= 79)); then echo 75; elif (($1 >= 72)); then echo 55; elif (($1 >= 63)); then
        echo 35; else echo 0; fi
}

# What the game screen must show, into the array `expected`: the board of its fixture, the
# dice as the snapshot shows them, the roll number, the hold cursor under a die (0: none),
# the markers above the held dice, the scores in `scores` and the four totals that they must
# give.
expected_game_screen() {
    local roll=$1 cursor=$2 held=$3
    local n row column letter basic=0 vorlask=0 bonus
    mapfile -t expected < <(fixture_rows board)
    for n in 1 2 3 4 5; do
        column=$(die_column "$n")
        for row in 3 4 5; do
            expected[row - 1]=$(splice "${expected[row - 1]}" "$column" "${rows[row - 1]:column-1:7}")
        done
    done
    expected[4]=$(splice "${expected[4]}" 9 " $roll ")
    if ((cursor > 0)); then
        expected[6]=$(splice "${expected[6]}" $(($(die_column "$cursor") + 3)) "↑")
    fi
    for n in $held; do
        expected[0]=$(splice "${expected[0]}" $(($(die_column "$n") + 3)) "↓")
    done
    for letter in "${!scores[@]}"; do
        read -r row column < <(area_cell "$letter")
        expected[row - 1]=$(splice "${expected[row - 1]}" "$column" " ${scores[$letter]} ")
        if [[ $letter < G ]]; then
            basic=$((basic + scores[$letter]))
        else
            vorlask=$((vorlask + scores[$letter]))
        fi
    done
    bonus=$(bonus_for $basic)
    expected[16]=$(splice "${expected[16]}" 30 " $basic ")
    expected[17]=$(splice "${expected[17]}" 30 " $bonus ")
    expected[18]=$(splice "${expected[18]}" 30 " $vorlask ")
    expected[20]=$(splice "${expected[20]}" 30 " $((basic + bonus + vorlask)) ")
    for row in "${!expected[@]}"; do
        expected[row]=${expected[row]%"${expected[row]##*[! ]}"}
    done
}

# Whether the snapshot shows the game screen as it must be, with a face on every die.
game_screen_shown() {
    local -a expected
    local n
    for n in 1 2 3 4 5; do
        [[ -n $(die_face "$n") ]] || return 1
    done
    expected_game_screen "$@"
    [[ $(printf '%s\n' "${rows[@]}") == "$(printf '%s\n' "${expected[@]}")" ]]
}

# Fails unless the window shows the game screen as it must be (see expected_game_screen),
# waiting a little for it to be drawn.
expect_game_screen() {
    local -a expected
    local deadline=$(($(now_ms) + 5000))
    while (($(now_ms) < deadline)); do
        snapshot
        game_screen_shown "$@" && return 0
        sleep 0.05
    done
    read_dice
    expected_game_screen "$@"
    compare_rows expected "the game screen"
}

# Waits for the end of a roll that ends in the hold selection: the cursor under die 1 and the
# window still.
wait_for_hold_selection() {
    local deadline=$(($(now_ms) + 10000))
    while (($(now_ms) < deadline)); do
        snapshot
        [[ ${rows[6]:19:1} == "↑" ]] && wait_for_still 200 && return 0
        sleep 0.03
    done
    fail "no hold cursor under die 1"
}

# Waits until the area's score shows and notes it in `scores`.
wait_for_score() {
    local letter=$1 row column value deadline=$(($(now_ms) + 10000))
    read -r row column < <(area_cell "$letter")
    while (($(now_ms) < deadline)); do
        snapshot
        value=$(number_at "$row" "$column")
        if [[ -n $value ]]; then
            scores[$letter]=$value
            return 0
        fi
        sleep 0.03
    done
    fail "no score shows for area $letter"
}
