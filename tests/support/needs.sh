# What a test script needs of the machine that a fresh one may lack. Where it is missing the
# test is skipped (status 77) with the Debian package that brings it; in CI, which installs
# every package a test needs, it fails instead.

# unmet WHAT PACKAGE
unmet() {
    echo "$1 is missing: install the Debian package $2"
    [ -n "${CI:-}" ] && exit 1
    exit 77
}

# need_tool COMMAND PACKAGE
need_tool() {
    command -v "$1" >/dev/null 2>&1 || unmet "the program $1" "$2"
}
