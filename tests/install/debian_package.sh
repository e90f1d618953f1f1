#!/bin/sh
# Builds the Debian package from a release build without test libraries, unpacks it into a
# scratch root, runs the game it holds and renders its manual page, and has lintian judge it:
# its warnings are shown, an error fails the test.
set -u
cmake=$1 cpack=$2 source=$3 work=$4 compiler=$5 werror=$6 version=$7

fail() {
    echo "FAIL: $*"
    exit 1
}

. "$(dirname "$0")/../support/needs.sh"
need_tool dpkg-deb dpkg
need_tool dpkg-shlibdeps dpkg-dev
need_tool lintian lintian
need_tool groff groff-base
need_tool man man-db
need_tool gzip gzip
need_tool readelf binutils

build=$work/build packages=$work/packages root=$work/root
mkdir -p "$work"
"$cmake" -S "$source" -B "$build" --preset package -DCMAKE_CXX_COMPILER="$compiler" \
    -DVORLASK_WERROR="$werror" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; fail "configuring the release build"; }
"$cmake" --build "$build" -j 4 >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "building the release build"; }
rm -rf "$packages"
(cd "$build" && "$cpack" -G DEB -B "$packages") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack"; }

set -- "$packages"/vorlask_"$version"_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "no single package in $packages: $*"
deb=$1
echo "package: $deb"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "$depends" | grep -q 'libncursesw' || fail "the dependencies miss the curses library"

rm -rf "$root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
game=$root/usr/games/vorlask
page=$root/usr/share/man/man6/vorlask.6.gz
copyright=$root/usr/share/doc/vorlask/copyright
[ -x "$game" ] || fail "no /usr/games/vorlask"
[ -f "$page" ] || fail "no /usr/share/man/man6/vorlask.6.gz"
[ -f "$copyright" ] || fail "no /usr/share/doc/vorlask/copyright"
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"

# The changelog is kept by hand: its latest entry must be this version.
gzip -dc "$root/usr/share/doc/vorlask/changelog.gz" | head -n 1 | grep -q "^vorlask ($version) " ||
    fail "the Debian changelog's latest entry is not version $version"

# Built without exceptions, the packaged game takes nothing of the shared C++ runtime: it loads
# what a curses program in C loads, and the package depends on no more.
needed=$(LC_ALL=C readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
echo "the game loads: $needed"
for library in $needed; do
    case $library in
    libc.so.* | libncursesw.so.* | libtinfo.so.*) ;;
    *) fail "the packaged game loads $library" ;;
    esac
done
echo "$depends" | grep -Eq 'libstdc\+\+|libgcc' && fail "the package depends on the C++ runtime"

shown=$("$game" --version </dev/null 2>&1)
[ "$shown" = "vorlask $version" ] || fail "the packaged game's --version says '$shown'"

sh "$(dirname "$0")/manual_page.sh" "$page" || fail "the packaged manual page"

# The packaged game played in a real terminal: the title, resizes, holds, rolls and Ctrl-Z.
for script in title_and_quit game_screen_events; do
    bash "$(dirname "$0")/../e2e/$script.sh" "$game" >"$work/$script.log" 2>&1
    status=$?
    [ "$status" -eq 77 ] && echo "$script: skipped, as it says: $(tail -n 1 "$work/$script.log")"
    [ "$status" -eq 0 ] || [ "$status" -eq 77 ] ||
        { cat "$work/$script.log"; fail "the packaged game in $script"; }
done

# Run as root, lintian says so; that is no word on the package.
verdict=$(lintian --fail-on error --display-info "$deb" 2>&1)
status=$?
echo "lintian:"
printf '%s\n' "$verdict" | grep -v 'running with root privileges' || echo "(nothing to say)"
[ "$status" -eq 0 ] || fail "lintian finds errors"
echo "the package builds, installs, runs and passes lintian"
