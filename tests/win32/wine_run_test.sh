#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# wine_run.sh with a stand-in for wine that tells how it was run: the
# program and its arguments reach wine unchanged, with standard input and
# the exit status passed through, in an address space laid out without
# randomization (the personality flag ADDR_NO_RANDOMIZE, 0x0040000); without
# VORNALEK_WINE the wrapper names its usage and exits 2.
#
#   wine_run_test.sh WINE_RUN WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
wine_run=$1
work=$2
fresh_dir "$work"

cat >"$work/wine" <<'WINE'
#!/usr/bin/env bash
printf 'personality %s\n' "$(cat /proc/self/personality)"
printf 'argument %s\n' "$@"
cat
echo "a word on standard error" >&2
exit 3
WINE
chmod +x "$work/wine"

out=$(printf 'line on standard input\n' |
    VORNALEK_WINE=$work/wine "$wine_run" vornalek-sim.exe run "'%g '" 2>"$work/err") &&
    status=0 || status=$?
expect "run: status" "$status" 3
expect "run: standard output" "$out" "personality 00040000
argument vornalek-sim.exe
argument run
argument '%g '
line on standard input"
expect "run: standard error" "$(cat "$work/err")" "a word on standard error"

out=$(env -u VORNALEK_WINE "$wine_run" vornalek-sim.exe 2>&1) && status=0 || status=$?
expect "no wine: status" "$status" 2
expect "no wine: message" "$out" "usage: VORNALEK_WINE=<wine> wine_run.sh PROGRAM [ARG...]"

finish
