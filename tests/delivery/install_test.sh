#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An installed tree, moved elsewhere, run from a third folder: the files an
# installation holds and the install manifest that names them, relative run
# paths only, the version, and the same data file and output as the build
# tree's test bench; with the Octave products, the installed vornalek_sim in
# Octave writes that file too. Moved back, the manifest's files removed
# leave no file.
#   install_test.sh BUILD_DIR WORK_DIR VERSION OCTAVE(0|1) WIN32(0|1) WIN64(0|1) [OCTAVE_CLI]
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3 octave=$4 win32=$5 win64=$6 octave_cli=${7:-}

fresh_dir "$work"
cmake --install "$build" --prefix "$work/staged" > "$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"
# The build's install manifest names every file installed, and nothing else.
cp "$build/install_manifest.txt" "$work/manifest.txt" || fail "no $build/install_manifest.txt"
expect "install manifest" "$(sort "$work/manifest.txt")" "$(find "$work/staged" ! -type d | sort)"
mkdir -p "$work/moved" && mv "$work/staged" "$work/moved/tree" || fail "cannot move the tree"
tree=$work/moved/tree

expect_file "$tree/bin/vornalek-sim" "$tree/lib/vornalek/vornalek.mexa64" \
    "$tree/lib/vornalek/libmx.so" "$tree/lib/vornalek/libmex.so" \
    "$tree/share/man/man1/vornalek-sim.1.gz" "$tree/share/doc/vornalek/README.md" \
    "$tree/share/doc/vornalek/docs/demo.png" "$tree/share/doc/vornalek/docs/bench.md" \
    "$tree/share/bash-completion/completions/vornalek-sim" \
    "$tree/share/doc/vornalek/copyright" "$tree/share/doc/vornalek/changelog.Debian.gz"
if [ "$octave" = 1 ]; then
    for f in vornalek.mex vornalek_sim.mex vornalek.m vornalek_sim.m vornalek_plot.m vornalek_read.m vornalek_conversions.m vornalek_demo.m; do
        expect_file "$tree/lib/vornalek/octave/$f"
    done
fi
[ "$win32" = 1 ] && expect_file "$tree/share/vornalek/win32/"{vornalek.mexw32,libmx.dll,libmex.dll,vornalek-sim.exe,LICENSE.txt}
[ "$win64" = 1 ] && expect_file "$tree/share/vornalek/win64/"{vornalek.mexw64,libmx.dll,libmex.dll,vornalek-sim.exe,LICENSE.txt}
# A Windows folder, copied to Windows as it is, carries the licence.
for bits in 32 64; do
    [ -f "$tree/share/vornalek/win$bits/LICENSE.txt" ] &&
        expect_same_file "$tree/share/vornalek/win$bits/LICENSE.txt" "$(dirname "$0")/../../LICENSE"
done

# Run paths: relative to the file itself, nothing of the build tree.
for f in "$tree/bin/vornalek-sim" "$tree/lib/vornalek/"*.so "$tree/lib/vornalek/vornalek.mexa64"; do
    runpath=$(readelf -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
    case $f in
        */bin/*) expect "run path of $f" "$runpath" '$ORIGIN/../lib/vornalek' ;;
        *) expect "run path of $f" "$runpath" '$ORIGIN' ;;
    esac
done

mkdir -p "$work/elsewhere" "$work/reference"
(cd "$work/elsewhere" && "$tree/bin/vornalek-sim" "${sample_run[@]}" > stdout.txt 2> stderr.txt)
expect "installed run: exit status" "$?" 0
(cd "$work/reference" && "$build/vornalek-sim" "${sample_run[@]}" > stdout.txt 2> stderr.txt)
expect "build tree run: exit status" "$?" 0
expect_same_file "$work/elsewhere/rec.txt" "$work/reference/rec.txt"
expect_same_file "$work/elsewhere/stdout.txt" "$work/reference/stdout.txt"
expect "installed run: standard error" "$(cat "$work/elsewhere/stderr.txt")" ""
if [ "$octave" = 1 ]; then
    mkdir -p "$work/octave"
    (cd "$work/octave" && "$octave_cli" --no-gui --norc --quiet --no-window-system --eval \
        "addpath('$tree/lib/vornalek/octave'); msg = vornalek_sim(struct('StopTime', 2), 3, [0 2], 0.01, 'rec.txt', '%10.4f', 1); exit(! isempty(msg))" \
        > octave.log 2>&1)
    expect "installed vornalek_sim in Octave: exit status" "$?" 0
    expect_same_file "$work/octave/rec.txt" "$work/reference/rec.txt"
fi
expect "installed --version" "$("$tree/bin/vornalek-sim" --version)" "$(version_text "$version")"
# Installed, the page is man's to find.
expect "installed --help names the manual page" \
    "$("$tree/bin/vornalek-sim" --help | grep '^The manual page: ')" "The manual page: man vornalek-sim"

# Back where it was installed, the manifest removes the tree: no file is left.
mv "$tree" "$work/staged" || fail "cannot move the tree back"
xargs -d '\n' rm -f < "$work/manifest.txt"
expect "files left after removing the manifest's" "$(find "$work/staged" ! -type d)" ""

finish
