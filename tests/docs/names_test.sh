#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_names.sh on a small tree of its own: a page whose paths, links and
# names of code are all in the tree passes, however many names of other
# systems, build trees and fenced blocks it holds; a page naming a missing
# file, folder, link target, function or name fails, with one line per
# name giving the page, its line and the name; a host's header given with
# --header defines the functions it declares.
#
#   names_test.sh CHECKER WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
checker=$1
work=$2
fresh_dir "$work"

tree=$work/tree
mkdir -p "$tree/docs" "$tree/block" "$tree/host/engine" "$tree/octave" "$tree/scripts" "$tree/tests/fuzz/corpus" \
    "$tree/tests/cli" "$tree/build/win64"
cat >"$tree/host/engine/simulation.cpp" <<'CODE'
// SPDX-License-Identifier: MIT
namespace vornalek::engine {
class Simulation {
public:
    void run();
    int hits = 0;
};
void Simulation::run() { ++hits; }
int windowOf(int width) { return width; }
constexpr int kRowLimit = 4;
}  // namespace vornalek::engine
CODE
printf 'function data = vornalek_read(file)\n  data = file;\nend\n' >"$tree/octave/vornalek_read.m"
: >"$tree/octave/vornalek_sim.cpp"
printf '#!/usr/bin/env bash\nvornalek_install_packages() { :; }\n' >"$tree/scripts/packages.sh"
printf '#!/usr/bin/env bash\nrunAll() { :; }\n' >"$tree/scripts/lint"
: >"$tree/tests/cli/CMakeLists.txt"
: >"$tree/docs/other.md"
: >"$tree/block/writer.cpp"

fence='```'
cat >"$tree/docs/good.md" <<PAGE
# Names of this tree and of others

\`host/engine/simulation.cpp\` and \`host/engine/\`, \`simulation.cpp\`,
\`tests/*/CMakeLists.txt\`, \`tests/fuzz/corpus/<target>/\`,
\`scripts/lint --fix\`, [the other page](other.md) and [its
part](other.md#part), [up](../host/engine/simulation.cpp),
[a site](https://example.org/x.md), \`host/engine/simulation.cpp:9\`.
Not the repository's: \`build/win64/vornalek-sim.exe\`, \`/usr/lib/wine/wine64\`,
\`rec.txt\`, \`run-1/rec.txt\`, \`~/.wine\`, \`DIR/bin/vornalek-sim\`.
Ours: \`Simulation::run\`, \`engine::windowOf(x)\`, \`kRowLimit\`,
\`Simulation::hits\`, the function \`windowOf\`, \`vornalek_read(FILE)\`,
\`vornalek_sim(...)\`, \`vornalek_install_packages\`, \`runAll()\`, and a
span \`engine::windowOf(
width)\` over two lines.
Others': \`zeros(2, 0)\`, \`fprintf(fid, '%f')\`, \`std::to_chars\`,
\`CreateThread\`, \`NaN\`, \`int8(…)\`, the function \`printf\`.

${fence}sh
cat block/value_writer.cpp; gatherRecording()
${fence}
PAGE
out=$(bash "$checker" "$tree" "$tree/docs/good.md" 2>&1) && status=0 || status=$?
expect "good page: status" "$status" 0
expect "good page: output" "$out" \
    "docs/good.md: every path and name of code it gives is in the tree (10 paths, 10 names)"

cat >"$tree/docs/stale.md" <<PAGE
# Stale names

\`block/value_writer.cpp\` writes, \`host/cli/\` and \`value_writer.cpp\`,
\`tests/*/tests.cmake\`, \`tests/gone/<target>/\` and [a page](gone.md).
\`gatherRecording()\` calls the function \`writeRecording\` and
\`rowTextBound\`; \`Simulation::feed\`, \`engine::rowsOf(x)\`,
\`vornalek_plot(FILE)\`, \`writeRows\` function.
PAGE
out=$(bash "$checker" "$tree" "$tree/docs/good.md" "$tree/docs/stale.md" 2>&1) && status=0 || status=$?
expect "stale page: status" "$status" 1
expect "stale page: output" "$out" \
    "docs/good.md: every path and name of code it gives is in the tree (10 paths, 10 names)
docs/stale.md:3: \`block/value_writer.cpp\` names no file or folder of the repository
docs/stale.md:3: \`host/cli/\` names no file or folder of the repository
docs/stale.md:3: \`value_writer.cpp\` names no file of the repository
docs/stale.md:4: the link to gone.md leads to no file of the repository
docs/stale.md:4: \`tests/*/tests.cmake\` names no file or folder of the repository
docs/stale.md:4: \`tests/gone/<target>/\` names no file or folder of the repository
docs/stale.md:5: \`gatherRecording\` names a function that nothing in the tree defines
docs/stale.md:5: \`writeRecording\` names a function that nothing in the tree defines
docs/stale.md:6: \`rowTextBound\` names nothing that the tree defines
docs/stale.md:6: \`Simulation::feed\` names nothing that the tree defines
docs/stale.md:6: \`engine::rowsOf\` names a function that nothing in the tree defines
docs/stale.md:7: \`vornalek_plot\` names a function that nothing in the tree defines
docs/stale.md:7: \`writeRows\` names a function that nothing in the tree defines
docs/stale.md: 13 names that the tree does not have (of 6 paths and 7 names of code)"

# A function that a host's header declares is the host's: named with
# --header, it is defined; without, it is not.
printf '#pragma once\nvoid mexCallMATLAB(int nlhs);\n' >"$work/mex.h"
printf '# A page\n\n`mexCallMATLAB(0)` calls back.\n' >"$tree/docs/host.md"
out=$(bash "$checker" "$tree" --header "$work/mex.h" "$tree/docs/host.md" 2>&1) && status=0 || status=$?
expect "host header: status" "$status" 0
expect "host header: output" "$out" \
    "docs/host.md: every path and name of code it gives is in the tree (0 paths, 1 names)"
out=$(bash "$checker" "$tree" "$tree/docs/host.md" 2>&1) && status=0 || status=$?
expect "no host header: status" "$status" 1
expect "no host header: output" "$out" \
    "docs/host.md:3: \`mexCallMATLAB\` names a function that nothing in the tree defines
docs/host.md: 1 name that the tree does not have (of 0 paths and 1 names of code)"

# A variable is not a function.
printf '# A page\n\n`kRowLimit()` and the function `hits`.\n' >"$tree/docs/kinds.md"
out=$(bash "$checker" "$tree" "$tree/docs/kinds.md" 2>&1) && status=0 || status=$?
expect "kinds page: status" "$status" 1
expect "kinds page: output" "$out" \
    "docs/kinds.md:3: \`kRowLimit\` names a function that nothing in the tree defines
docs/kinds.md: 1 name that the tree does not have (of 0 paths and 1 names of code)"

finish
