#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A parameter sweep with GNU parallel as docs/bench.md shows it: 8 runs of
# vornalek-sim at once, each in a folder of its own, and each data file and
# output the same as that run made alone. parallel writes nothing outside
# WORK_DIR.
#   sweep_test.sh VORNALEK_SIM WORK_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
export VORNALEK_SIM=$1
work=$2

fresh_dir "$work"

# One run of the sweep: CHANNELS channels sampled every TS seconds for 20 s,
# in the folder run-CHANNELS-TS of the current folder.
sweep() {
    mkdir -p "run-$1-$2" && cd "run-$1-$2" &&
        "$VORNALEK_SIM" run --stop 20 "$1" '[0 20]' "$2" "'rec.txt'" "'%.6f '" 1 > log.txt
}
export -f sweep
channels=(1 2 3 4)
sample_times=(0.001 0.002)

mkdir -p "$work/alone" "$work/together"
for c in "${channels[@]}"; do
    for ts in "${sample_times[@]}"; do
        (cd "$work/alone" && sweep "$c" "$ts") || fail "run $c $ts alone failed"
    done
done

# parallel keeps its state in PARALLEL_HOME and its buffers in TMPDIR: both
# in the suite's folder. HOME is an empty folder there, to show that
# nothing is written to it.
mkdir -p "$work/parallel-home" "$work/tmp" "$work/home"
(cd "$work/together" && HOME=$work/home PARALLEL_HOME=$work/parallel-home TMPDIR=$work/tmp \
    parallel --jobs 8 --halt now,fail=1 sweep ::: "${channels[@]}" ::: "${sample_times[@]}")
expect "parallel exit status" "$?" 0
expect "files written to HOME" "$(cd "$work/home" && find . -mindepth 1)" ""

runs=0
for c in "${channels[@]}"; do
    for ts in "${sample_times[@]}"; do
        expect_same_file "$work/together/run-$c-$ts/rec.txt" "$work/alone/run-$c-$ts/rec.txt"
        expect_same_file "$work/together/run-$c-$ts/log.txt" "$work/alone/run-$c-$ts/log.txt"
        runs=$((runs + 1))
    done
done
expect "runs" "$runs" 8
expect "rows of run-4-0.001" "$(wc -l < "$work/together/run-4-0.001/rec.txt")" 20001

finish
