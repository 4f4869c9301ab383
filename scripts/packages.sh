# SPDX-License-Identifier: MIT
# The Debian packages the project needs, in one place, and the one installer
# that scripts/demo and scripts/test share. Sourced, not run.
#
#   vornalek_demo_packages  what building and running the demo and the
#                           README's examples need: the compiler, CMake and
#                           CLI11 for the test bench, gnuplot for its
#                           pictures (run --plot)
#   vornalek_test_packages  everything scripts/test needs on top: the test
#                           and benchmark libraries ({fmt} a benchmark
#                           baseline alone), Octave, Scilab with Xcos's
#                           simulator and headers, the Windows
#                           cross compilers and wine, the delivery tools
#                           (packages and their checker lintian, man page,
#                           sweep), valgrind, and
#                           clang-format and clang-tidy for scripts/lint,
#                           clang with libFuzzer's runtime for the fuzz targets,
#                           ctags for the docs suite's check of names
#
# vornalek_install_packages WHO PACKAGE...: installs those of PACKAGE... that
# are missing. As root it runs one `apt-get update` and one `apt-get
# install` (adding the i386 architecture first when a :i386 package is
# asked for); as another user it names the missing packages on standard
# error and returns 1. WHO names the calling script in its messages.

vornalek_demo_packages=(cmake g++ make libcli11-dev gnuplot-nox)

vornalek_test_packages=("${vornalek_demo_packages[@]}"
    libgtest-dev libgmock-dev libbenchmark-dev libfmt-dev
    octave liboctave-dev fonts-freefont-otf
    scilab-cli scilab-full-bin scilab-include
    g++-mingw-w64-i686 wine wine32:i386
    g++-mingw-w64-x86-64-posix wine64
    dpkg-dev lintian man-db parallel
    valgrind
    clang-format clang-tidy
    clang libclang-rt-14-dev
    universal-ctags)

vornalek_install_packages() {
    local who=$1
    shift
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if [ "$(id -u)" -ne 0 ]; then
        echo "$who: these Debian packages are missing: ${missing[*]}" >&2
        echo "$who: install them as root (packages ending in :i386 need" \
             "'dpkg --add-architecture i386' first), then run again." >&2
        return 1
    fi
    echo "$who: installing ${missing[*]}"
    if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
