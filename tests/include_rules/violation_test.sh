#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/check_includes on small trees of its own: a tree that keeps its
# rules passes; an include a folder may not make, an include of no project
# file and a source that no rule covers each fail it with exit status 1 and
# a message naming the file, the line and the rule; a line that names a
# file allows that file and no other.
#
#   violation_test.sh CHECKER WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
checker=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# A tree with a table and two folders: block/ may include block/ and
# gateway/, gateway/ only itself.
make_tree() {
    local tree=$work/$1
    mkdir -p "$tree/scripts" "$tree/block" "$tree/gateway"
    printf '# a table\nblock/   block/ gateway/\ngateway/ gateway/  # the protocol\n' \
        >"$tree/scripts/include_rules.txt"
    printf '#pragma once\n' >"$tree/gateway/protocol.h"
    printf '#include "protocol.h"\n' >"$tree/gateway/host_interface.h"
    printf '#include <cstdio>\n#include "gateway/host_interface.h"\n#include "recorder.h"\n' \
        >"$tree/block/capture.cpp"
    printf '#pragma once\n  #  include "../gateway/protocol.h"\n' >"$tree/block/recorder.h"
    echo "$tree"
}

tree=$(make_tree clean)
out=$("$checker" "$tree" 2>&1) && status=0 || status=$?
expect "clean tree: status" "$status" 0
expect "clean tree: output" "$out" "scripts/check_includes: include rules over 4 files
scripts/check_includes: all 4 includes keep the rules"

tree=$(make_tree broken)
printf '#include "gateway/protocol.h"\n#include "block/recorder.h"\n' >"$tree/gateway/dispatcher.cpp"
printf '#include "missing.h"\n' >"$tree/block/writer.cpp"
mkdir -p "$tree/host/cli"
printf '#include "gateway/protocol.h"\n' >"$tree/host/cli/main.cpp"
err=$("$checker" "$tree" 2>&1 >/dev/null) && status=0 || status=$?
expect "broken tree: status" "$status" 1
expect "broken tree: messages" "$err" \
"block/writer.cpp:1: #include \"missing.h\" names no file of the project
gateway/dispatcher.cpp:2: #include \"block/recorder.h\" (block/recorder.h) is not allowed in gateway/, which may include only gateway/ (scripts/include_rules.txt)
host/cli/main.cpp: no line of scripts/include_rules.txt covers this source; add its folder to the table
scripts/check_includes: 3 includes break the rules of scripts/include_rules.txt"

# A line that names a file allows that file alone: gateway/ may include
# block/recorder.h, not block/recorder.hpp beside it nor block/writer.h.
tree=$(make_tree named)
printf '# a table\nblock/   block/ gateway/\ngateway/ gateway/ block/recorder.h\n' \
    >"$tree/scripts/include_rules.txt"
printf '#pragma once\n' >"$tree/block/recorder.hpp"
printf '#pragma once\n' >"$tree/block/writer.h"
printf '#include "block/recorder.h"\n#include "block/recorder.hpp"\n#include "block/writer.h"\n' \
    >"$tree/gateway/dispatcher.cpp"
err=$("$checker" "$tree" 2>&1 >/dev/null) && status=0 || status=$?
expect "file rule: status" "$status" 1
expect "file rule: messages" "$err" \
"gateway/dispatcher.cpp:2: #include \"block/recorder.hpp\" (block/recorder.hpp) is not allowed in gateway/, which may include only gateway/ block/recorder.h (scripts/include_rules.txt)
gateway/dispatcher.cpp:3: #include \"block/writer.h\" (block/writer.h) is not allowed in gateway/, which may include only gateway/ block/recorder.h (scripts/include_rules.txt)
scripts/check_includes: 2 includes break the rules of scripts/include_rules.txt"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "include rules: the clean tree passes, the broken one fails as expected"
