#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Xcos toolbox as installed, then moved: its loader.sce loads it from
# wherever it lies, and its first diagram writes its data file.
#   xcos_install_test.sh BUILD_DIR WORK_DIR SCILAB_CLI
set -u
source "$(dirname "$0")/checks.sh"
build=$1 work=$2 scilab=$3

fresh_dir "$work"
cmake --install "$build" --prefix "$work/installed" --component xcos >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"
mv "$work/installed" "$work/moved"
toolbox=$work/moved/lib/vornalek/xcos
mkdir "$work/run"
# The verdict comes from the data file; Scilab is ended once it is written
# (tests/xcos/run_suite.sh says why).
(cd "$work/run" && timeout 300 "$scilab" -nb -quit -e \
    "exec('$toolbox/loader.sce', -1); exec('$toolbox/first_diagram.sce', -1); unix('kill -KILL ' + string(getpid()));" \
    </dev/null >"$work/scilab.log" 2>&1)
expect "first line of the moved toolbox's first diagram" "$(head -n 1 "$work/run/rec.txt" 2>&1)" "0.0000 0.0000 "
expect "last line" "$(tail -n 1 "$work/run/rec.txt" 2>&1)" "1.0000 -0.0000 "
finish
