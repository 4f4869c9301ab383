#!/usr/bin/env bash
# The Debian package as CPack makes it: its name, its control fields, the
# dependencies dpkg-shlibdeps found, the files it installs under /usr, its
# control area, stripped products, compressed manual page and the README's
# pictures, and its test bench, unpacked (not installed), recording the same
# data file as the build tree's.
#   deb_test.sh BUILD_DIR WORK_DIR VERSION OCTAVE(0|1) WIN32(0|1) WIN64(0|1)
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 work=$2 version=$3 octave=$4 win32=$5 win64=$6

fresh_dir "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" > cpack.log 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/vornalek_${version}_amd64.deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work")"

expect "Package" "$(dpkg-deb -f "$deb" Package)" vornalek
expect "Version" "$(dpkg-deb -f "$deb" Version)" "$version"
expect "Architecture" "$(dpkg-deb -f "$deb" Architecture)" amd64

# Depends, one package name a line, without versions.
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sort)
expected_depends=$(printf '%s\n' libc6 libgcc-s1 libstdc++6 | sort)
if [ "$octave" = 1 ]; then
    expected_depends=$(printf '%s\n' libc6 libgcc-s1 libstdc++6 octave | sort)
fi
expect "Depends (names)" "$(echo $depends)" "$(echo $expected_depends)"
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>= ' || {
    echo "FAILED: Depends names no libc6 version: $(dpkg-deb -f "$deb" Depends)" >&2
    failures=$((failures + 1))
}

# The files, as dpkg-deb lists them.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=(./usr/bin/vornalek-sim ./usr/lib/vornalek/libmex.so ./usr/lib/vornalek/libmx.so
          ./usr/lib/vornalek/vornalek.mexa64
          ./usr/share/bash-completion/completions/vornalek-sim
          ./usr/share/doc/vornalek/README.md ./usr/share/doc/vornalek/docs/demo.png
          ./usr/share/man/man1/vornalek-sim.1.gz)
if [ "$octave" = 1 ]; then
    for f in vornalek.m vornalek.mex vornalek_demo.m vornalek_plot.m vornalek_read.m vornalek_sim.m vornalek_sim.mex; do
        expected+=("./usr/share/vornalek/octave/$f")
    done
fi
[ "$win32" = 1 ] && expected+=(./usr/share/vornalek/win32/{libmex.dll,libmx.dll,vornalek-sim.exe,vornalek.mexw32})
[ "$win64" = 1 ] && expected+=(./usr/share/vornalek/win64/{libmex.dll,libmx.dll,vornalek-sim.exe,vornalek.mexw64})
expect "package contents" "$contents" "$(printf '%s\n' "${expected[@]}" | sort)"

# Unpacked into a folder of its own, the bench runs as from /usr.
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
mkdir -p "$work/unpacked" "$work/reference"
(cd "$work/unpacked" && "$work/root/usr/bin/vornalek-sim" "${sample_run[@]}" > stdout.txt)
expect "unpacked run: exit status" "$?" 0
(cd "$work/reference" && "$build/vornalek-sim" "${sample_run[@]}" > stdout.txt)
expect_same_file "$work/unpacked/rec.txt" "$work/reference/rec.txt"
# The control area holds no maintainer scripts (no ldconfig: the private
# libraries are found through the run paths), and its sums fit the files.
dpkg-deb -e "$deb" "$work/control" || fail "dpkg-deb -e failed"
expect "control area" "$(ls "$work/control" | tr '\n' ' ')" "control md5sums "
(cd "$work/root" && md5sum --quiet -c "$work/control/md5sums")
expect "md5sums" "$?" 0

# Every ELF file is stripped; so is every Windows product (no symbol table
# left), the modules still exporting mexFunction.
while read -r f; do
    case $(file -b "$work/root/$f") in
        ELF*", stripped"*) ;;
        ELF*) echo "FAILED: not stripped: $f" >&2; failures=$((failures + 1)) ;;
    esac
done <<< "$contents"
for f in "$work/root/usr/share/vornalek/"win*/*; do
    [ -f "$f" ] || continue
    expect "symbols of $f" "$(x86_64-w64-mingw32-objdump -t "$f" | grep -c '^\[')" 0
    case $f in
        *.mexw*)
            expect "exports of $f" "$(x86_64-w64-mingw32-objdump -p "$f" |
                sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' | awk 'NR > 1 && NF == 3 {print $3}')" \
                mexFunction
            ;;
    esac
done

# The manual page, compressed with gzip -9n (no name, no time stamp), is
# the build's page, and man finds it in the package's tree.
gz=$work/root/usr/share/man/man1/vornalek-sim.1.gz
expect "gzip header of the page" "$(od -An -tx1 -N8 "$gz" | tr -s ' ')" " 1f 8b 08 00 00 00 00 00"
expect "uncompressed page" "$(gzip -dc "$gz")" "$(cat "$build/vornalek-sim.1")"
expect "man -w" "$(MANPATH=$work/root/usr/share/man man -w vornalek-sim)" "$gz"
expect "man renders the page" "$(MANPATH=$work/root/usr/share/man MANWIDTH=80 man vornalek-sim 2>&1)" \
    "$(MANWIDTH=80 man -l "$build/vornalek-sim.1" 2>&1)"

# The pictures the installed README shows are installed beside it.
for picture in $(grep -o '](docs/[^)]*)' "$work/root/usr/share/doc/vornalek/README.md" | tr -d '()]'); do
    expect_file "$work/root/usr/share/doc/vornalek/$picture"
done

expect "unpacked --version" "$("$work/root/usr/bin/vornalek-sim" --version)" "vornalek-sim $version"

finish
