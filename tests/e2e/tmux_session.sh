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

screen_text() { tmux_ capture-pane -p -t e2e; }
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

expect_shows() { screen_text | grep -qF -- "$1" || fail "not shown: $1"; }
expect_hidden() { ! screen_text | grep -qF -- "$1" || fail "still shown: $1"; }
