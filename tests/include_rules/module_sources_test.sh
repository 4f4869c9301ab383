#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake/module_sources.cmake on small trees of its own, each configured as
# a project that includes it beside the module's file names: a tree whose
# other CMake files take the lists passes; a CMake file that names a module
# source by hand, and a module source that no list holds, each fail the
# configure with a message naming the file.
#
#   module_sources_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source "$(dirname "$0")/../support/checks.sh"
source_dir=$1
work=$2
fresh_dir "$work"

# A tree with the real lists, an empty file for each module source, and a
# project that includes the lists.
make_tree() {
    local tree=$work/$1 file
    mkdir -p "$tree/cmake" "$tree/gateway" "$tree/block" "$tree/tests/block_writer"
    cp "$source_dir/cmake/module_sources.cmake" "$source_dir/cmake/compile_options.cmake" \
        "$tree/cmake/"
    for file in "$source_dir"/gateway/*.cpp "$source_dir"/block/*.cpp; do
        : >"$tree/${file#"$source_dir"/}"
    done
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(t NONE)\ninclude(cmake/module_sources.cmake)\n' \
        >"$tree/CMakeLists.txt"
    # A suite's own sources, in a folder whose name begins with block.
    printf 'add_executable(t data_file_test.cpp ${CMAKE_SOURCE_DIR}/tests/block_writer/x.cpp)\n' \
        >"$tree/tests/block_writer/CMakeLists.txt"
    echo "$tree"
}

# configure TREE: the configure's status, then its messages on one line.
configure() {
    local out status
    out=$(cmake -S "$1" -B "$1/build" 2>&1) && status=0 || status=$?
    echo "$status"
    printf '%s' "$out" | tr -s ' \n' ' '
}

tree=$(make_tree clean)
result=$(configure "$tree")
expect "clean tree: status" "${result%%$'\n'*}" 0

tree=$(make_tree by_hand)
mkdir -p "$tree/host/cli"
printf 'add_library(x\n  ${CMAKE_SOURCE_DIR}/block/conversions.cpp)\n' >"$tree/host/cli/CMakeLists.txt"
result=$(configure "$tree")
expect "source by hand: status" "${result%%$'\n'*}" 1
case $result in
    *"host/cli/CMakeLists.txt names the module source block/conversions.cpp by hand; take it from a list of cmake/module_sources.cmake"*) ;;
    *) expect "source by hand: message" "${result#*$'\n'}" "... host/cli/CMakeLists.txt names the module source block/conversions.cpp by hand; take it from a list of cmake/module_sources.cmake ..." ;;
esac

tree=$(make_tree unlisted)
: >"$tree/block/extra.cpp"
result=$(configure "$tree")
expect "unlisted source: status" "${result%%$'\n'*}" 1
case $result in
    *"block/extra.cpp is not listed in cmake/module_sources.cmake"*) ;;
    *) expect "unlisted source: message" "${result#*$'\n'}" "... block/extra.cpp is not listed in cmake/module_sources.cmake ..." ;;
esac

finish
