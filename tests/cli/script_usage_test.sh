#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The repository's scripts answer --help with their usage and exit 0,
# before anything is installed or built: each runs here with a PATH that
# holds no program, so a script that went on past its usage would fail.
#   script_usage_test.sh SOURCE_DIR
set -uo pipefail
root=$1
failures=0

# usage_of SCRIPT EXPECTED_FIRST_LINE
usage_of() {
    local out status
    out=$(env -i PATH=/nonexistent /bin/bash "$root/scripts/$1" --help 2> /dev/null)
    status=$?
    if [ "$status" != 0 ] || [ "$(head -n 1 <<< "$out")" != "$2" ]; then
        echo "FAILED: scripts/$1 --help: exit status $status, first line '$(head -n 1 <<< "$out")'" >&2
        failures=$((failures + 1))
    fi
}

usage_of test "usage: scripts/test"

# The README's examples run after scripts/demo alone: its pictures
# (--plot) need gnuplot among the demo's packages.
demo_packages=$(bash -c 'source "$1/scripts/packages.sh"; echo " ${vornalek_demo_packages[*]} "' _ "$root")
if grep -q -- '--plot' "$root/README.md" && [[ $demo_packages != *" gnuplot-nox "* ]]; then
    echo "FAILED: README.md draws with --plot, but scripts/demo does not install gnuplot-nox" >&2
    failures=$((failures + 1))
fi
usage_of demo "usage: scripts/demo [BUILD_DIR]"

# An argument scripts/test does not take is a usage error, status 2.
env -i PATH=/nonexistent /bin/bash "$root/scripts/test" extra > /dev/null 2>&1
status=$?
if [ "$status" != 2 ]; then
    echo "FAILED: scripts/test extra: exit status $status, expected 2" >&2
    failures=$((failures + 1))
fi

[ "$failures" = 0 ] && echo "scripts' usage: 3 passed, 0 failed"
[ "$failures" = 0 ]
