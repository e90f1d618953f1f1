#!/bin/sh
# The manual page (plain or gzipped) renders without a single warning: by groff with every
# warning on, and by man as lintian checks it, at 80 and 120 columns. man -l shows its
# sections.
set -u
page=$1

. "$(dirname "$0")/../support/needs.sh"
need_tool groff groff-base
need_tool man man-db
need_tool gzip gzip
# Other man programs have neither the options nor the warnings of lintian's check.
command -v mandb >/dev/null 2>&1 || unmet "man-db's man" man-db

case $page in
*.gz) source=$(gzip -dc "$page") || exit 1 ;;
*) source=$(cat "$page") || exit 1 ;;
esac
warnings=$(printf '%s\n' "$source" | groff -ww -z -man -t 2>&1) ||
    { echo "groff fails: $warnings"; exit 1; }
if [ -n "$warnings" ]; then
    echo "groff warns:"
    echo "$warnings"
    exit 1
fi

for width in 80 120; do
    warnings=$(env -i PATH="$PATH" LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=$width \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "man warns at $width columns:"
        echo "$warnings"
        exit 1
    fi
done

shown=$(MANWIDTH=80 man -l "$page" 2>&1)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS SCORING ENVIRONMENT 'EXIT STATUS' BUGS; do
    if ! printf '%s\n' "$shown" | grep -q "^$section\$"; then
        echo "man -l shows no section $section:"
        printf '%s\n' "$shown"
        exit 1
    fi
done
echo "$page renders cleanly"
