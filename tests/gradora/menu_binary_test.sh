#!/bin/sh
# The menu's binary holds none of the class's command line: no function
# of gradora's own that the command line's library defines (the C++
# library's copies of templates it makes too do not count), no PDF
# collecting, no roster.
# Arguments: the program to look into, the command line's library.
set -eu
program=$1
class_library=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

nm --defined-only "$class_library" 2>/dev/null | awk '$2 ~ /^[Tt]$/ && $3 ~ /7gradora/ { print $3 }' | sort -u \
  >"$scratch/class"
[ "$(wc -l <"$scratch/class")" -gt 30 ] || fail "the command line's library defines too few functions"
nm --defined-only "$program" | awk '{ print $3 }' | sort -u >"$scratch/program"
[ -s "$scratch/program" ] || fail "no symbols in $program"
shared=$(comm -12 "$scratch/class" "$scratch/program" | c++filt)
[ -z "$shared" ] || fail "$program holds the command line's code: $shared"
found=$(nm -C --defined-only "$program" | grep -E 'CollectedPdfPrinter|parse_roster|Gradebook' || true)
[ -z "$found" ] || fail "$program holds the class's code: $found"
echo "PASS"
