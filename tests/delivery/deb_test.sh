#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian packages as CPack makes them: vornalek (the bench, module and
# host libraries), octave-vornalek (the Octave functions), scilab-vornalek
# (the Xcos toolbox) and vornalek-windows (the Windows products), those of
# them that were built.
# For each: its name, control fields, the dependencies dpkg-shlibdeps found
# (the Octave package's on the Octave ABI), the files it installs under
# /usr, its control area, copyright (the licence's text) and changelog, and
# lintian's verdict: nothing but the overrides kept in the repository. Then
# stripped products, the compressed manual page, the README's pictures, the
# bench, unpacked (not installed), recording the same data file as the
# build tree's, and the packages installed and purged by dpkg in a root of
# their own, which leaves no file.
#   deb_test.sh BUILD_DIR WORK_DIR DEB_VERSION OCTAVE(0|1) WIN32(0|1) WIN64(0|1) LICENSE
set -uo pipefail
source "$(dirname "$0")/checks.sh"
build=$1 work=$2 deb_version=$3 octave=$4 win32=$5 win64=$6 license=$7 xcos=${8:-0}
version=${deb_version%-*}

fresh_dir "$work"
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work" > cpack.log 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
packages=(vornalek)
debs=("$work/vornalek_${deb_version}_amd64.deb")
if [ "$octave" = 1 ]; then
    packages+=(octave-vornalek)
    debs+=("$work/octave-vornalek_${deb_version}_amd64.deb")
fi
if [ "$xcos" = 1 ]; then
    packages+=(scilab-vornalek)
    debs+=("$work/scilab-vornalek_${deb_version}_amd64.deb")
fi
if [ "$win32" = 1 ] || [ "$win64" = 1 ]; then
    packages+=(vornalek-windows)
    debs+=("$work/vornalek-windows_${deb_version}_all.deb")
fi
expect "packages made" "$(ls "$work"/*.deb | sort)" "$(printf '%s\n' "${debs[@]}" | sort)"
for deb in "${debs[@]}"; do
    [ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$work")"
done

# field DEB NAME: the control field NAME of DEB.
field() {
    dpkg-deb -f "$1" "$2"
}
# depends_names DEB: its Depends, one package name a line, without versions.
depends_names() {
    field "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | sed '/^$/d' | sort
}
# contents DEB: the files of DEB, as dpkg-deb lists them.
contents() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $6}' | sort
}
# doc_files PACKAGE: the files every package has for itself.
doc_files() {
    printf '%s\n' "./usr/share/doc/$1/changelog.Debian.gz" "./usr/share/doc/$1/copyright" \
        "./usr/share/lintian/overrides/$1"
}

# vornalek: the bench, the module and the host libraries.
deb=${debs[0]}
expect "Package" "$(field "$deb" Package)" vornalek
expect "Architecture" "$(field "$deb" Architecture)" amd64
expect "Depends (names) of vornalek" "$(echo $(depends_names "$deb"))" "libc6 libgcc-s1 libstdc++6"
field "$deb" Depends | grep -q 'libc6 (>= ' || {
    echo "FAILED: Depends names no libc6 version: $(field "$deb" Depends)" >&2
    failures=$((failures + 1))
}
expect "Recommends of vornalek" "$(field "$deb" Recommends)" "gnuplot-nox, bash-completion"
expect "synopsis of vornalek" "$(field "$deb" Description | head -n 1)" \
    "recording sink block as a MEX module, with a stand-in host and test bench"
expected=(./usr/bin/vornalek-sim ./usr/lib/vornalek/libmex.so ./usr/lib/vornalek/libmx.so
          ./usr/lib/vornalek/vornalek.mexa64
          ./usr/share/bash-completion/completions/vornalek-sim
          ./usr/share/doc/vornalek/README.md ./usr/share/doc/vornalek/docs/demo.png
          $(for page in architecture bench benchmarks block building faults glossary install \
                literals octave windows xcos; do echo "./usr/share/doc/vornalek/docs/$page.md"; done)
          ./usr/share/man/man1/vornalek-sim.1.gz $(doc_files vornalek))
expect "contents of vornalek" "$(contents "$deb")" "$(printf '%s\n' "${expected[@]}" | sort)"

# octave-vornalek: the Octave functions, for the Octave ABI that the
# installed octave package provides.
if [ "$octave" = 1 ]; then
    deb=$work/octave-vornalek_${deb_version}_amd64.deb
    abi=$(dpkg-query -W -f='${Provides}' octave | grep -o 'octave-abi-[0-9]*')
    expect "Package" "$(field "$deb" Package)" octave-vornalek
    expect "Architecture" "$(field "$deb" Architecture)" amd64
    expect "Depends (names) of octave-vornalek" "$(echo $(depends_names "$deb"))" \
        "libc6 libgcc-s1 libstdc++6 $abi"
    expect "Recommends of octave-vornalek" "$(field "$deb" Recommends)" gnuplot-nox
    expect "synopsis of octave-vornalek" "$(field "$deb" Description | head -n 1)" \
        "vornalek recording sink block for GNU Octave"
    # The description names every function the package holds.
    for f in vornalek vornalek_sim vornalek_read vornalek_plot vornalek_demo; do
        expect "octave-vornalek's description names $f" \
            "$(field "$deb" Description | grep -ow -- "$f" | head -n 1)" "$f"
    done
    expected=()
    for f in vornalek.m vornalek.mex vornalek_demo.m vornalek_plot.m vornalek_read.m vornalek_conversions.m vornalek_sim.m vornalek_sim.mex; do
        expected+=("./usr/lib/vornalek/octave/$f")
    done
    expected+=($(doc_files octave-vornalek))
    expect "contents of octave-vornalek" "$(contents "$deb")" "$(printf '%s\n' "${expected[@]}" | sort)"
fi

# scilab-vornalek: the Xcos toolbox, for the Scilab it was built against.
if [ "$xcos" = 1 ]; then
    deb=$work/scilab-vornalek_${deb_version}_amd64.deb
    expect "Package" "$(field "$deb" Package)" scilab-vornalek
    expect "Architecture" "$(field "$deb" Architecture)" amd64
    names=$(depends_names "$deb")
    for needed in scilab-cli scilab-full-bin; do
        echo "$names" | grep -qx "$needed" || fail "Depends of scilab-vornalek lacks $needed: $names"
    done
    expect "synopsis of scilab-vornalek" "$(field "$deb" Description | head -n 1)" \
        "vornalek recording sink block for Scilab's Xcos"
    expected=($(doc_files scilab-vornalek)
              ./usr/lib/vornalek/xcos/{loader.sce,first_diagram.sce,help/en_US/VORNALEK.xml}
              ./usr/lib/vornalek/xcos/lib/{libvornalek_xcos.so,vornalek.so}
              ./usr/lib/vornalek/xcos/macros/{VORNALEK.sci,VORNALEK_REC.sci})
    expect "contents of scilab-vornalek" "$(contents "$deb")" "$(printf '%s\n' "${expected[@]}" | sort)"
fi

# vornalek-windows: the Windows products, data for any architecture.
if [ "$win32" = 1 ] || [ "$win64" = 1 ]; then
    deb=$work/vornalek-windows_${deb_version}_all.deb
    expect "Package" "$(field "$deb" Package)" vornalek-windows
    expect "Architecture" "$(field "$deb" Architecture)" all
    expect "Depends of vornalek-windows" "$(field "$deb" Depends)" ""
    expect "Suggests of vornalek-windows" "$(field "$deb" Suggests)" wine
    expect "synopsis of vornalek-windows" "$(field "$deb" Description | head -n 1)" \
        "vornalek recording sink block for Windows, as data"
    expected=($(doc_files vornalek-windows))
    [ "$win32" = 1 ] && expected+=(./usr/share/vornalek/win32/{LICENSE.txt,libmex.dll,libmx.dll,vornalek-sim.exe,vornalek.mexw32})
    [ "$win64" = 1 ] && expected+=(./usr/share/vornalek/win64/{LICENSE.txt,libmex.dll,libmx.dll,vornalek-sim.exe,vornalek.mexw64})
    expect "contents of vornalek-windows" "$(contents "$deb")" "$(printf '%s\n' "${expected[@]}" | sort)"
fi

# What every package shares: version, source, maintainer, section; no
# build-time wording in the description; no maintainer scripts (no
# ldconfig: the private libraries are found through the run paths) and
# sums that fit the files; the licence's text in a machine-readable
# copyright; a changelog compressed with gzip -9n whose entry is the
# package's version; and lintian finds nothing but the overrides.
overridden='initial-upload-closes-no-bugs'
licence_text=$(sed -n '/^Permission/,$p' "$license")
for i in "${!debs[@]}"; do
    deb=${debs[$i]} package=${packages[$i]}
    root=$work/root-$package
    expect "Version of $package" "$(field "$deb" Version)" "$deb_version"
    expect "Source of $package" "$(field "$deb" Source)" vornalek
    expect "Section of $package" "$(field "$deb" Section)" science
    expect "Maintainer of $package" "$(field "$deb" Maintainer)" "vornalek developers <vornalek@example.org>"
    expect "build-time wording in $package's description" \
        "$(field "$deb" Description | grep -c 'built')" 0

    dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x $deb failed"
    dpkg-deb -e "$deb" "$work/control-$package" || fail "dpkg-deb -e $deb failed"
    expect "control area of $package" "$(ls "$work/control-$package" | tr '\n' ' ')" "control md5sums "
    (cd "$root" && md5sum --quiet -c "$work/control-$package/md5sums")
    expect "md5sums of $package" "$?" 0

    copyright=$root/usr/share/doc/$package/copyright
    expect "copyright format of $package" "$(head -n 1 "$copyright")" \
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    expect "copyright holder of $package" "$(grep '^Copyright:' "$copyright")" \
        "Copyright: 2026 The vornalek developers"
    expect "licence text in $package's copyright" \
        "$(tac "$copyright" | sed '/^License: Expat$/q' | tac | sed '1d; s/^ //; s/^\.$//')" \
        "$licence_text"
    changelog=$root/usr/share/doc/$package/changelog.Debian.gz
    expect "gzip header of $package's changelog" "$(od -An -tx1 -N8 "$changelog" | tr -s ' ')" \
        " 1f 8b 08 00 00 00 00 00"
    expect "changelog entry of $package" "$(gzip -dc "$changelog" | head -n 1)" \
        "vornalek ($deb_version) unstable; urgency=medium"

    lintian --show-overrides --tag-display-limit 0 "$deb" > "$work/lintian-$package.txt" 2> /dev/null
    expect "lintian exit status on $package" "$?" 0
    expect "lintian on $package" "$(grep -v '^N:' "$work/lintian-$package.txt")" \
        "O: $package: $overridden [usr/share/doc/$package/changelog.Debian.gz:1]"
done
root=$work/root-vornalek

# Unpacked into a folder of its own, the bench runs as from /usr.
mkdir -p "$work/unpacked" "$work/reference"
(cd "$work/unpacked" && "$root/usr/bin/vornalek-sim" "${sample_run[@]}" > stdout.txt)
expect "unpacked run: exit status" "$?" 0
(cd "$work/reference" && "$build/vornalek-sim" "${sample_run[@]}" > stdout.txt)
expect_same_file "$work/unpacked/rec.txt" "$work/reference/rec.txt"

# Every ELF file is stripped; so is every Windows product (no symbol table
# left), the modules still exporting mexFunction.
for i in "${!debs[@]}"; do
    while read -r f; do
        case $(file -b "$work/root-${packages[$i]}/$f") in
            ELF*", stripped"*) ;;
            ELF*) echo "FAILED: not stripped: $f" >&2; failures=$((failures + 1)) ;;
        esac
    done <<< "$(contents "${debs[$i]}")"
done
for f in "$work/root-vornalek-windows/usr/share/vornalek/"win*/*; do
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
gz=$root/usr/share/man/man1/vornalek-sim.1.gz
expect "gzip header of the page" "$(od -An -tx1 -N8 "$gz" | tr -s ' ')" " 1f 8b 08 00 00 00 00 00"
expect "uncompressed page" "$(gzip -dc "$gz")" "$(cat "$build/vornalek-sim.1")"
expect "man -w" "$(MANPATH=$root/usr/share/man man -w vornalek-sim)" "$gz"
expect "man renders the page" "$(MANPATH=$root/usr/share/man MANWIDTH=80 man vornalek-sim 2>&1)" \
    "$(MANWIDTH=80 man -l "$build/vornalek-sim.1" 2>&1)"

# The pictures the installed README shows and the pages it links to are
# installed beside it.
for picture in $(grep -o '](docs/[^)]*)' "$root/usr/share/doc/vornalek/README.md" | tr -d '()]'); do
    expect_file "$root/usr/share/doc/vornalek/$picture"
done

expect "unpacked --version" "$("$root/usr/bin/vornalek-sim" --version)" "$(version_text "$version")"

# Installed by dpkg into a root of its own (its own package database; the
# dependencies are the system's, not that root's), the bench runs from
# there, and purged, the packages leave no file but dpkg's own.
dpkg_root=$work/dpkg-root
mkdir -p "$dpkg_root/var/lib/dpkg/"{info,updates,triggers} &&
    touch "$dpkg_root/var/lib/dpkg/"{status,available} || fail "cannot make $dpkg_root"
dpkg --root="$dpkg_root" --force-depends,not-root -i "${debs[@]}" > "$work/dpkg-install.log" 2>&1
expect "dpkg -i: exit status" "$?" 0
expect "packages installed" "$(dpkg-query --admindir="$dpkg_root/var/lib/dpkg" -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' | sort)" \
    "$(for p in "${packages[@]}"; do echo "$p $deb_version ii "; done | sort)"
mkdir -p "$work/installed"
(cd "$work/installed" && "$dpkg_root/usr/bin/vornalek-sim" "${sample_run[@]}" > stdout.txt)
expect "installed run: exit status" "$?" 0
expect_same_file "$work/installed/rec.txt" "$work/reference/rec.txt"
dpkg --root="$dpkg_root" --force-not-root --purge "${packages[@]}" > "$work/dpkg-purge.log" 2>&1
expect "dpkg --purge: exit status" "$?" 0
expect "packages left after the purge" "$(dpkg-query --admindir="$dpkg_root/var/lib/dpkg" -W 2>&1)" ""
expect "files left after the purge" "$(cd "$dpkg_root" && find . ! -type d ! -path './var/lib/dpkg/*')" ""
expect "folders left after the purge" "$(cd "$dpkg_root" && find . -type d ! -path './var*' ! -path .)" ""

finish
