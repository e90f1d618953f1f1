#!/bin/sh
# The manual page renders without a single warning: by groff with every warning on, and by
# man at the width and in the way that lintian checks it.
set -u
page=$1

if ! command -v groff >/dev/null 2>&1; then
    echo "SKIP: groff is not installed"
    exit 77
fi
warnings=$(groff -ww -z -man -t "$page" 2>&1) || { echo "groff failed: $warnings"; exit 1; }
if [ -n "$warnings" ]; then
    echo "groff warns:"
    echo "$warnings"
    exit 1
fi

if ! command -v man >/dev/null 2>&1; then
    echo "SKIP: man is not installed"
    exit 77
fi
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "man warns:"
    echo "$warnings"
    exit 1
fi
shown=$(MANWIDTH=80 man -l "$page" 2>&1)
for section in NAME SYNOPSIS DESCRIPTION KEYS SCORING ENVIRONMENT 'EXIT STATUS' BUGS; do
    if ! printf '%s\n' "$shown" | grep -q "^$section\$"; then
        echo "man -l shows no section $section:"
        printf '%s\n' "$shown"
        exit 1
    fi
done
echo "the manual page renders cleanly"
