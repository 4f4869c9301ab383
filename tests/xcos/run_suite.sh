#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one Xcos suite in a fresh scilab-cli without a display and tells its
# verdict by its exit status.
#   run_suite.sh SCILAB_CLI SUITE.sce TOOLBOX_DIR BENCH
# The suite writes its verdict to a file and then ends its own process:
# Scilab 6.1.1's shutdown (StopScilabEngine) can free a macro library twice
# after a session of many simulations and then hang in glibc's abort, so
# the verdict, not Scilab's exit status, decides.
set -u
scilab=$1 suite=$2 toolbox=$3 bench=$4
verdict=$(mktemp)
trap 'rm -f "$verdict"' EXIT
suite_dir=$(cd "$(dirname "$suite")" && pwd)
code="toolbox = '$toolbox'; bench = '$bench'; suite_dir = '$suite_dir'; verdict_file = '$verdict';"
code+=" try; exec('$suite', -1); catch; m = strcat(lasterror(), ' '); mfprintf(0, '%s\\n', m);"
code+=" mputl('stopped: ' + m, verdict_file); unix('kill -KILL ' + string(getpid())); end"
timeout 900 "$scilab" -nb -quit -e "$code" </dev/null
status=$?
if [ "$(head -n 1 "$verdict")" = passed ]; then
    exit 0
fi
echo "run_suite.sh: $(basename "$suite"): $(cat "$verdict") (scilab-cli status $status)" >&2
exit 1
