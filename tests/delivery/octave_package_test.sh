#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Octave package: installed by Octave's pkg install into a package
# prefix of its own and loaded, its vornalek answers the same sizes vector
# as the test bench, and its vornalek_sim and vornalek_demo write the same
# data files as the bench's runs of the same simulations
# (use_octave_package.m has the Octave side).
# The package carries the licence: its COPYING is LICENSE and its
# DESCRIPTION names MIT, in the tarball and as installed. Uninstalled, it
# leaves no file.
#   octave_package_test.sh OCTAVE TARBALL VORNALEK_SIM WORK_DIR LICENSE
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/checks.sh"
octave=$1 tarball=$2 sim=$3 work=$4 license=$5

fresh_dir "$work"
mkdir -p "$work/octave" "$work/bench"
(cd "$work/octave" && "$octave" --no-gui --norc --quiet --no-window-system \
    --eval "addpath('$here'); tarball = '$tarball'; work = '$work'; use_octave_package" \
    > "$work/octave.log" 2>&1) || fail "Octave: $(tail -n 20 "$work/octave.log")"

(cd "$work/bench" && "$sim" "${sample_run[@]}" > /dev/null &&
     "$sim" sizes 3 "[0 2]" 0.01 "'rec.txt'" "'%10.4f'" 1 > sizes.txt &&
     "$sim" run --stop 20 3 "[0 20]" 0.005 "'demo.txt'" "'%10.4f'" 1 > /dev/null) ||
    fail "the bench's runs failed"
for f in sizes.txt rec.txt demo.txt; do
    expect_same_file "$work/octave/$f" "$work/bench/$f"
done
expect "rows of demo.txt" "$(wc -l < "$work/octave/demo.txt")" 4001

name=$(basename "$tarball" .tar.gz)
expect "COPYING in the tarball" "$(tar -xzOf "$tarball" "$name/COPYING")" "$(cat "$license")"
expect "License in the tarball's DESCRIPTION" \
    "$(tar -xzOf "$tarball" "$name/DESCRIPTION" | grep '^License:')" "License: MIT"
# The description names every function of the package's INDEX.
for f in $(tar -xzOf "$tarball" "$name/INDEX" | awk '/^ / {print $1}'); do
    expect "DESCRIPTION names $f" \
        "$(tar -xzOf "$tarball" "$name/DESCRIPTION" | grep -ow -- "$f" | head -n 1)" "$f"
done
packinfo=$(find "$work/packages" -type d -name packinfo)
expect "installed packinfo" "$packinfo" "$work/packages/$name/packinfo"
expect_same_file "$packinfo/COPYING" "$license"
expect "License in the installed DESCRIPTION" "$(grep '^License:' "$packinfo/DESCRIPTION")" "License: MIT"

# pkg uninstall -local, as docs/install.md gives it, removes the package: Octave
# lists none, and no file of it is left in the prefix.
(cd "$work/octave" && "$octave" --no-gui --norc --quiet --no-window-system --eval \
    "pkg ('prefix', '$work/packages', '$work/packages-arch'); pkg ('local_list', '$work/octave_packages'); pkg ('global_list', '$work/global_packages'); pkg ('uninstall', '-local', 'vornalek'); exit (numel (pkg ('list')))" \
    > "$work/uninstall.log" 2>&1)
expect "pkg uninstall -local vornalek: exit status" "$?" 0
expect "files left after pkg uninstall" "$(find "$work/packages" "$work/packages-arch" ! -type d 2>/dev/null)" ""

finish
