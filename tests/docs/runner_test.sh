#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run_examples.sh on pages of its own: a page whose examples print what it
# shows passes; an example that prints otherwise, one that exits with
# another status and one whose command fails each fail it, named by the
# page's line.
#
#   runner_test.sh RUNNER SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
runner=$1
source_dir=$2
build_dir=$3
work=$4
rm -rf "$work"
mkdir -p "$work"

fence='```'
cat >"$work/good.md" <<PAGE
# A page

<!-- run -->
${fence}sh
cd "\$(mktemp -d)"
printf 'a\nb\n' > f.txt
${fence}
<!-- run: exit 3 -->
${fence}sh
cat f.txt; echo oops >&2; (exit 3)
${fence}
<!-- output -->
${fence}
a
b
oops
${fence}
PAGE
out=$(bash "$runner" "$source_dir" "$build_dir" "$work/good" "$work/good.md" 2>&1) && status=0 || status=$?
expect "good page: status" "$status" 0
expect "good page: output" "$out" "$work/good.md: 2 examples ran as shown"
expect "good page: files stay in its folder" "$(ls "$work/good/tmp"/*/f.txt | wc -l)" 1

sed -e 's/^b$/c/' -e 's/exit 3 -->/exit 4 -->/' "$work/good.md" >"$work/bad.md"
printf '<!-- run -->\n%ssh\nfalse\necho never\n%s\n' "$fence" "$fence" >>"$work/bad.md"
out=$(bash "$runner" "$source_dir" "$build_dir" "$work/bad" "$work/bad.md" 2>&1) && status=0 || status=$?
expect "bad page: status" "$status" 1
expect "bad page: output" "$out" "FAILED: $work/bad.md:9: the example exited with status 3, not 4; it printed:
a
b
oops
FAILED: $work/bad.md:9: the example printed other than the page shows:
--- shown in $work/bad.md
+++ printed
@@ -1,3 +1,3 @@
 a
-c
+b
 oops
FAILED: $work/bad.md:19: the example did not finish (the page's shell ended before it)
$work/bad.md: 3 of 3 examples failed"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "run_examples.sh: the good page passes, the bad one fails as expected"
