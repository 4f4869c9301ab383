#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that what documentation pages name in code form is in the source
# tree. Outside fenced blocks, a page names:
#   - a path: a code span whose first word begins with a folder or file of
#     the repository's root (`host/cli/plot.cpp`, `tests/*/CMakeLists.txt`,
#     `tests/fuzz/corpus/<target>/`: the part before a placeholder), or a
#     bare source file name (`simulink.cpp`, `checks.sh`); a link's target,
#     from the page's folder. Build trees, installed trees, system and
#     user files are not the repository's and are not checked;
#   - a function: a code span `name(...)`, or `name` after the word
#     "function(s)" or before "function", where name has the project's
#     shape: lower camel case (`planRun`, `mxGetPr`), `vornalek_...`, or
#     qualified by a namespace or class of the tree (`engine::windowOf`,
#     `Simulation::run`). Other names (`zeros(2, 0)`, `std::to_chars`,
#     `fprintf`) are the languages' and libraries' own.
# A function is defined when ctags finds its definition in the tree (C++,
# shell, CMake, Octave and Scilab sources) or its declaration in a header
# of a host the build compiles against (--header: Octave's and Scilab's
# <mex.h>), or, for a MEX or script function, when a source file carries
# its name (vornalek_sim.cpp). Prints one line per name the tree does not
# have, as PAGE:LINE: ..., and exits 1 when there is one; 0 when every name
# is there.
#
#   check_names.sh SOURCE_DIR [--header FILE]... PAGE...
set -euo pipefail

usage="usage: check_names.sh SOURCE_DIR [--header FILE]... PAGE..."
if [ $# -lt 2 ] || [ ! -d "$1" ]; then
    echo "$usage" >&2
    exit 2
fi
if ! command -v ctags >/dev/null; then
    echo "check_names.sh: ctags was not found (Debian package universal-ctags)" >&2
    exit 2
fi
root=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shift
headers=()
while [ $# -gt 0 ] && [ "$1" = --header ]; do
    [ $# -ge 2 ] && [ -f "$2" ] || { echo "$usage" >&2; exit 2; }
    headers+=("$2")
    shift 2
done
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }

# The repository's own entries at its root: not the build trees, not git's.
entries=()
for entry in "$root"/* "$root"/.[!.]*; do
    name=$(basename "$entry")
    case $name in build | build-* | .git) continue ;; esac
    [ -e "$entry" ] && entries+=("$name")
done

listing=$(mktemp)
tags=$(mktemp)
trap 'rm -f "$listing" "$tags"' EXIT
(cd "$root" && find "${entries[@]}" \( -type f -o -type d \) -print) >"$listing"
# name, kind, scope of every definition; scripts without an extension by
# their #! line, Scilab's sources read as the MATLAB language they follow.
(cd "$root" && ctags -R -G --langmap=MatLab:+.sci.sce --languages=C++,C,MatLab,Sh,CMake \
    --fields=Ks -f - "${entries[@]}" 2>/dev/null) | awk -F'\t' '{ print $1 "\t" $4 "\t" $5 }' >"$tags"
# The hosts' declarations, prototypes included.
if [ ${#headers[@]} -gt 0 ]; then
    ctags --languages=C,C++ --kinds-C=+p --kinds-C++=+p --fields=Ks -f - "${headers[@]}" \
        2>/dev/null | awk -F'\t' '{ print $1 "\t" $4 "\t" $5 }' >>"$tags"
fi

status=0
for page in "$@"; do
    relative=${page#"$root"/}
    # The program comes on standard input, after the repository's path helper.
    awk -v page="$relative" -v listing="$listing" -v tags="$tags" \
        -f "$here/../../scripts/normal_path.awk" -f /dev/stdin "$page" <<'AWK' || status=1
        function report(text) { printf "%s:%d: %s\n", page, span_line, text; bad++ }
        # Whether a path of the tree matches, * and ? as in the shell.
        function present(path,    pattern, p) {
            sub(/\/$/, "", path)
            if (path !~ /[*?]/) return path in exists
            pattern = path
            gsub(/[.+^$(){}|\\]/, "\\\\&", pattern)
            gsub(/\*/, "[^/]*", pattern); gsub(/\?/, "[^/]", pattern)
            pattern = "^" pattern "$"
            for (p in exists) if (p ~ pattern) return 1
            return 0
        }
        function check_path(word,    first, cut) {
            sub(/:[0-9]+(:[0-9]+)?$/, "", word)
            sub(/^\.\//, "", word)
            first = word; sub(/\/.*/, "", first)
            if (index(word, "/") == 0) {
                if (word !~ /\.(cpp|h|cmake|sh|m|sci|sce|map)$/ || (word in top)) return
                paths++
                if (!(word in base)) report("`" word "` names no file of the repository")
                return
            }
            if (!(first in top)) return
            # A placeholder: the folders before it must be there.
            cut = word
            if (match(cut, /<|\.\.\./)) { cut = substr(cut, 1, RSTART - 1); sub(/[^\/]*$/, "", cut) }
            if (cut == "") return
            paths++
            if (!present(cut)) report("`" word "` names no file or folder of the repository")
        }
        function ours(name) {
            return name ~ /^[a-z][a-z0-9]*[A-Z][A-Za-z0-9]*$/ || name ~ /^vornalek_[a-z0-9_]+$/
        }
        # A name of code: as a function (`name(`, "the function `name`") it
        # must be a function, a function-like macro or a MEX or script
        # file; otherwise anything the tree defines.
        function check_name(name, as_function,    n, part, f, known) {
            n = split(name, part, "::")
            f = part[n]
            # The namespace of another library (std::, fmt::, CLI::) is not ours.
            if (n > 1 && !(part[1] in scopes)) return
            if (n == 1 && !ours(f)) return
            names++
            if (n > 1) known = as_function ? (f, part[n - 1]) in member : (f, part[n - 1]) in held
            else known = as_function ? (f in defined || f in stem) : (f in named || f in stem)
            if (known) return
            if (as_function) report("`" name "` names a function that nothing in the tree defines")
            else report("`" name "` names nothing that the tree defines")
        }
        # One code span, with the text before and after it.
        function check_span(span, before, after,    word, name) {
            sub(/^ +/, "", span); sub(/ +$/, "", span)
            if (match(span, /^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)*\(/)) {
                check_name(substr(span, 1, RLENGTH - 1), 1); return
            }
            if (span ~ /^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$/) {
                check_name(span, before ~ /(^|[^A-Za-z])functions?[ \t]*$/ ||
                                 after ~ /^[ \t]+function([^A-Za-z]|$)/)
                return
            }
            word = span; sub(/[ \t].*/, "", word)
            if (word ~ /^[A-Za-z0-9_.\/*?<>~+:-]+$/) check_path(word)
        }
        function check_links(text, line,    target) {
            while (match(text, /\]\([^) \t]+\)/)) {
                target = substr(text, RSTART + 2, RLENGTH - 3)
                text = substr(text, RSTART + RLENGTH)
                if (target ~ /^[A-Za-z][A-Za-z0-9+.-]*:/ || target ~ /^#/) continue
                sub(/#.*/, "", target)
                span_line = line; paths++
                if (!present(normal(dir target)))
                    report("the link to " target " leads to no file of the repository")
            }
        }
        BEGIN {
            while ((getline path < listing) > 0) {
                exists[path] = 1
                name = path; sub(/.*\//, "", name); base[name] = 1
                sub(/\.[^.]*$/, "", name); stem[name] = 1
                if (index(path, "/") == 0) top[path] = 1
            }
            close(listing)
            FS = "\t"
            while ((getline line < tags) > 0) {
                split(line, field, "\t")
                function_kind = field[2] ~ /^(function|macro|prototype)$/
                # A member defined outside its class is tagged by its full name.
                m = split(field[1], part, "::")
                name = part[m]; outer = m > 1 ? part[m - 1] : ""
                if (outer == "") {
                    scope = field[3]; sub(/^[a-z]*:/, "", scope)
                    n = split(scope, part, "::")
                    if (n > 0) outer = part[n]
                }
                named[name] = 1
                if (function_kind) defined[name] = 1
                if (outer != "") {
                    held[name, outer] = 1
                    if (function_kind) member[name, outer] = 1
                }
                if (field[2] ~ /^(namespace|class|struct|typedef|enum)$/) {
                    m = split(field[1], part, "::"); scopes[part[m]] = 1
                    scope = field[3]; sub(/^[a-z]*:/, "", scope)
                    n = split(scope, part, "::")
                    for (i = 1; i <= n; i++) scopes[part[i]] = 1
                }
            }
            close(tags)
            FS = " "
            dir = page; sub(/[^\/]*$/, "", dir)
        }
        # Fenced blocks are shell and program text, not prose.
        /^[ \t]*(```|~~~)/ { fenced = !fenced; pending = ""; next }
        fenced { next }
        {
            check_links($0, FNR)
            # A code span may run on to the next line.
            text = pending == "" ? $0 : pending " " $0
            if (pending == "") start = FNR
            pending = ""
            rest = text; before = ""
            while ((i = index(rest, "`")) > 0) {
                ticks = substr(rest, i); match(ticks, /^`+/); fence = substr(ticks, 1, RLENGTH)
                inside = substr(rest, i + RLENGTH)
                j = index(inside, fence)
                if (j == 0) { pending = text; break }
                before = before substr(rest, 1, i - 1)
                span = substr(inside, 1, j - 1)
                rest = substr(inside, j + RLENGTH)
                after = rest; sub(/`.*/, "", after)
                span_line = start
                check_span(span, before, after)
                before = ""
                start = FNR
            }
            if (pending != "" && $0 == "") pending = ""
        }
        END {
            if (bad) {
                printf "%s: %d name%s that the tree does not have (of %d paths and %d names of code)\n",
                    page, bad, bad == 1 ? "" : "s", paths, names
                exit 1
            }
            printf "%s: every path and name of code it gives is in the tree (%d paths, %d names)\n",
                page, paths, names
        }
AWK
done
exit "$status"
