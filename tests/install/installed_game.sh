#!/bin/sh
# `cmake --install` into a scratch prefix puts the game, its manual page and its documents
# in their folders, and the installed game answers --version and --help without a terminal.
set -u
cmake=$1 build=$2 prefix=$3 bindir=$4 mandir=$5 docdir=$6 version=$7

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$prefix"
log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1) || fail "cmake --install: $log"

game=$prefix/$bindir/vorlask
for file in "$prefix/$mandir/man6/vorlask.6" "$prefix/$docdir/README.md" \
    "$prefix/$docdir/LICENSE"; do
    [ -f "$file" ] || fail "$file is not installed"
done
[ -x "$game" ] || fail "$game is not installed"

out=$prefix/out err=$prefix/err
"$game" --version </dev/null >"$out" 2>"$err"
status=$?
[ "$status" -eq 0 ] || fail "--version exits with $status"
[ "$(cat "$out")" = "vorlask $version" ] || fail "--version prints '$(cat "$out")'"
[ -s "$err" ] && fail "--version writes on standard error: $(cat "$err")"

"$game" --help </dev/null >"$out" 2>"$err"
status=$?
[ "$status" -eq 0 ] || fail "--help exits with $status"
head -n 1 "$out" | grep -q '^Usage: vorlask ' || fail "--help prints: $(cat "$out")"
[ -s "$err" ] && fail "--help writes on standard error: $(cat "$err")"

"$game" --bogus </dev/null >"$out" 2>"$err"
status=$?
[ "$status" -eq 2 ] || fail "a bad option exits with $status"
[ -s "$out" ] && fail "a bad option writes on standard output: $(cat "$out")"
[ "$(head -n 1 "$err")" = "vorlask: unknown option '--bogus'" ] ||
    fail "a bad option is told as: $(cat "$err")"
sed -n 2p "$err" | grep -q '^Usage: vorlask ' || fail "no usage after the bad option"

# Without an argument it is the game, which wants a terminal.
"$game" </dev/null >"$out" 2>"$err"
status=$?
[ "$status" -eq 1 ] || fail "the game without a terminal exits with $status"
grep -q 'not a terminal' "$err" || fail "the game without a terminal says: $(cat "$err")"

echo "installed under $prefix: $bindir/vorlask, $mandir/man6/vorlask.6, $docdir"
