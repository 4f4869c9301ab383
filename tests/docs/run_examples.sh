#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the shell examples of one documentation page as written and checks
# what they print. A runnable example is a fenced block right after the line
# `<!-- run -->` (every command must succeed) or `<!-- run: exit N -->` (its
# last command must exit with status N);
# a fenced block right after `<!-- output -->` is what the example before it
# prints, standard output and standard error together, byte for byte. The
# examples of a page run one after another in one shell, as a reader types
# them, starting in a stand-in for the repository's root whose build/ and
# build-demo/ are the build tree under test; every file they write (and
# every mktemp -d) lands under WORK_DIR.
#
#   run_examples.sh SOURCE_DIR BUILD_DIR WORK_DIR PAGE
set -euo pipefail

if [ $# -ne 4 ]; then
    echo "usage: run_examples.sh SOURCE_DIR BUILD_DIR WORK_DIR PAGE" >&2
    exit 2
fi
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
work=$3
page=$4

rm -rf "$work"
mkdir -p "$work/root" "$work/tmp" "$work/blocks"
work=$(cd "$work" && pwd)

# The stand-in root: the repository's files, with the build under test as
# both of the build trees the pages name.
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
    name=$(basename "$entry")
    case $name in build | build-* | .git) continue ;; esac
    [ -e "$entry" ] && ln -s "$entry" "$work/root/$name"
done
ln -s "$build_dir" "$work/root/build"
ln -s "$build_dir" "$work/root/build-demo"

# The page's examples, one file each: N.sh, N.status, N.line and, when the
# page shows what it prints, N.expected.
awk -v dir="$work/blocks" '
    function fail(text) { printf "%s:%d: %s\n", FILENAME, FNR, text > "/dev/stderr"; bad = 1; exit 1 }
    mode == "" && /^<!-- run -->$/ { want = "run"; status = 0; next }
    mode == "" && /^<!-- run: exit [0-9]+ -->$/ { want = "run"; status = $4; next }
    mode == "" && /^<!-- output -->$/ {
        if (n == 0 || has_output[n]) fail("an output block with no example before it")
        want = "output"; next
    }
    mode == "" && want != "" {
        if ($0 !~ /^```/) fail("a marked block must start on the next line")
        if (want == "run") {
            n++; mode = "run"; file = dir "/" n ".sh"
            printf "" > file
            print status > (dir "/" n ".status")
            print FNR > (dir "/" n ".line")
        } else {
            mode = "output"; file = dir "/" n ".expected"; has_output[n] = 1
            printf "" > file
        }
        want = ""; next
    }
    mode != "" && /^```$/ { close(file); mode = ""; next }
    mode != "" { print > file; next }
    want != "" { fail("a marker must be followed by a fenced block") }
    END { if (!bad && mode != "") fail("a fenced block is not closed") }
' "$page"

count=$(find "$work/blocks" -name '*.sh' | wc -l)
if [ "$count" -eq 0 ]; then
    echo "$page: no runnable example"
    exit 0
fi

# One script, the examples in page order, each followed by a line that
# carries its number and its exit status.
script=$work/page.sh
{
    echo "cd \"$work/root\""
    for ((i = 1; i <= count; i++)); do
        # An example that should succeed stops the page at its first failing
        # command; one that should fail runs to its end.
        if [ "$(cat "$work/blocks/$i.status")" = 0 ]; then echo "set -e"; else echo "set +e"; fi
        cat "$work/blocks/$i.sh"
        echo "printf '@@example-end $i %d\n' \"\$?\""
    done
} >"$script"
(cd "$work/root" && TMPDIR=$work/tmp HOME=$work/tmp bash "$script" >"$work/output" 2>&1) || true

# The output of each example, split at the end lines.
awk -v dir="$work/blocks" '
    {
        if (match($0, /@@example-end [0-9]+ [0-9]+$/)) {
            split(substr($0, RSTART), f, " ")
            if (RSTART > 1) printf "%s", substr($0, 1, RSTART - 1) >> (dir "/" f[2] ".actual")
            printf "" >> (dir "/" f[2] ".actual")
            print f[3] > (dir "/" f[2] ".exit")
            close(dir "/" f[2] ".actual"); close(dir "/" f[2] ".exit")
            next_block = f[2] + 1
            next
        }
        print >> (dir "/" (next_block ? next_block : 1) ".actual")
    }
' "$work/output"

failures=0
for ((i = 1; i <= count; i++)); do
    line=$(cat "$work/blocks/$i.line")
    where="$page:$line"
    if [ ! -f "$work/blocks/$i.exit" ]; then
        echo "FAILED: $where: the example did not finish (the page's shell ended before it)" >&2
        [ ! -f "$work/blocks/$i.actual" ] || cat "$work/blocks/$i.actual" >&2
        failures=$((failures + 1))
        break
    fi
    want=$(cat "$work/blocks/$i.status")
    got=$(cat "$work/blocks/$i.exit")
    if [ "$got" != "$want" ]; then
        echo "FAILED: $where: the example exited with status $got, not $want; it printed:" >&2
        cat "$work/blocks/$i.actual" >&2 2>/dev/null || true
        failures=$((failures + 1))
    fi
    if [ -f "$work/blocks/$i.expected" ]; then
        touch "$work/blocks/$i.actual"
        if ! cmp -s "$work/blocks/$i.expected" "$work/blocks/$i.actual"; then
            echo "FAILED: $where: the example printed other than the page shows:" >&2
            diff -u --label "shown in $page" --label printed \
                "$work/blocks/$i.expected" "$work/blocks/$i.actual" >&2 || true
            failures=$((failures + 1))
        fi
    fi
done
if [ "$failures" -ne 0 ]; then
    echo "$page: $failures of $count examples failed" >&2
    exit 1
fi
echo "$page: $count examples ran as shown"
