#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page renders with man -l without a warning, and it and the bash
# completion know every command and option that the program's --help texts
# name: the completion offers for each command exactly those options. The
# page's options, their defaults and the exit statuses agree with --help.
#   man_page_test.sh VORNALEK_SIM MAN_PAGE COMPLETION_FILE WORK_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
sim=$1 page=$2 completion=$3 work=$4

fresh_dir "$work"
# In the build tree, --help (the program's, sizes', call's and run's) names the page beside
# the program, in a command that shows it.
for c in "" sizes call run; do
    expect "${c:-the program}'s --help names the page" \
        "$("$sim" $c --help | grep '^The manual page: ')" "The manual page: man -l $page"
done
MANWIDTH=80 man --warnings -l "$page" > "$work/page.txt" 2> "$work/warnings.txt"
expect "man -l exit status" "$?" 0
expect "man -l warnings" "$(cat "$work/warnings.txt")" ""
expect "first line" "$(head -n 1 "$work/page.txt" | tr -s ' ')" "VORNALEK-SIM(1) User Commands VORNALEK-SIM(1)"
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS LITERALS "EXIT STATUS" EXAMPLES FILES COPYRIGHT; do
    grep -qx "$section" "$work/page.txt" || {
        echo "FAILED: no section $section" >&2
        failures=$((failures + 1))
    }
done

# options_of COMMAND...: the long options that COMMAND's --help names, sorted.
options_of() {
    "$sim" "$@" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u
}

# completion_of WORD...: what the completion offers after the words typed.
completion_of() {
    bash -c 'source "$1"; shift; COMP_WORDS=(vornalek-sim "$@"); COMP_CWORD=$#
             _vornalek_sim; printf "%s\n" "${COMPREPLY[@]}" | sort -u' _ "$completion" "$@"
}

commands=$("$sim" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NF > 1 {print $1}' | sort)
expect "commands" "$(echo $commands)" "call plot run sizes"
expect "completion of the first word" "$(echo $(completion_of ''))" \
    "$(echo $(printf '%s\n' $commands $(options_of) | sort -u))"
for c in $commands; do
    grep -q "^ *$c " "$work/page.txt" || {
        echo "FAILED: the page does not describe the command $c" >&2
        failures=$((failures + 1))
    }
    expect "completion of $c options" "$(echo $(completion_of "$c" --))" "$(echo $(options_of "$c"))"
done
for option in $( (options_of; for c in $commands; do options_of "$c"; done) | sort -u); do
    grep -q -- "$option" "$work/page.txt" || {
        echo "FAILED: the page does not name the option $option" >&2
        failures=$((failures + 1))
    }
done
# The page's option descriptions and exit statuses say what --help says:
# each option is marked with the commands whose --help lists it, each
# "(default ...)" of --help is in the page word for word, and the page's
# exit statuses are those each command's --help lists. The page is rendered
# once more without line breaks inside a paragraph.
MANWIDTH=1000 man -l "$page" 2> /dev/null | tr -s ' ' > "$work/wide.txt"

# section NAME: the lines of the wide page's section NAME.
section() {
    sed -n "/^$1\$/,/^[A-Z]/p" "$work/wide.txt" | sed '1d; $d'
}

# The page's OPTIONS entries "--stop T" followed by "(run) Stop time ...".
section OPTIONS | awk '
    /^ -/ { n = split($0, names, /, /); next }
    /^ \(/ { marks = substr($0, 3, index($0, ")") - 3); gsub(/, /, " ", marks)
             for (i = 1; i <= n; i++) { split(names[i], w, " "); print w[1], marks }
             n = 0 }' > "$work/marks.txt"
for option in $( (for c in $commands; do options_of "$c"; done) | grep -vx -- --help | sort -u); do
    listed=$(for c in $commands; do options_of "$c" | grep -qx -- "$option" && echo "$c"; done)
    marked=$(awk -v o="$option" '$1 == o { $1 = ""; print }' "$work/marks.txt" | tr ' ' '\n' |
             grep . | sort)
    expect "commands of $option in the page" "$(echo $marked)" "$(echo $(echo "$listed" | sort))"
done

page_text=$(tr '\n' ' ' < "$work/wide.txt" | tr -s ' ')
for c in '' $commands; do
    while read -r default; do
        [ -n "$default" ] || continue
        case $page_text in
            *"$default"*) ;;
            *)
                echo "FAILED: the page lacks ${c:-the program}'s $default" >&2
                failures=$((failures + 1))
                ;;
        esac
    done <<< "$("$sim" $c --help | grep -o '(default[^)]*)')"
done

page_statuses=$(section 'EXIT STATUS' | awk '$1 ~ /^[0-9]+$/ {print $1}' | sort -n)
for c in '' $commands; do
    # The paragraph ends before the line that names the manual page, whose
    # path may hold digits of its own.
    help_statuses=$("$sim" $c --help | sed -n '/^Exit status:/,/^$/p' | sed '/^The manual page/,$d' |
                    tr -c '0-9' '\n' | grep . | sort -nu)
    [ -z "$help_statuses" ] && continue
    expect "exit statuses of the page and of ${c:-the program}'s --help" \
        "$(echo $page_statuses)" "$(echo $help_statuses)"
done
expect "exit statuses of the page" "$(echo $page_statuses)" "0 1 2 130 143"

# Only what the program accepts: no option after a literal or "--", none
# twice, none of --start, --stop and --times with another, and nothing after
# --version or --help.
expect "completion after a literal" "$(completion_of run --stop 1 2 --)" ""
expect "completion after --" "$(completion_of run -- --)" ""
expect "completion after --stop" "$(echo $(completion_of run --stop 1 --))" \
    "--help --input --module --plot --quiet --start --tune"
expect "completion after --times" "$(echo $(completion_of run --times t.txt --))" \
    "--help --input --module --plot --quiet --tune"
expect "completion after --version" "$(completion_of --version '')" ""
expect "completion after run --help" "$(completion_of run --help '')" ""

expect "completion after --input" "$(completion_of run --input "$(dirname "$page")/vornalek-sim.")" \
    "$(dirname "$page")/vornalek-sim.1"$'\n'"$(dirname "$page")/vornalek-sim.1.gz"

# file_completion_of WORD...: in a folder of the suite's holding the folder
# "my data" with "in file.csv" and the file plain.csv, each name the
# completion offers after the words typed as [name], and the options that
# it gives readline through compopt (here a stand-in that shows them).
mkdir -p "$work/files/my data/sub" && touch "$work/files/my data/in file.csv" "$work/files/plain.csv"
completion_path=$(cd "$(dirname "$completion")" && pwd)/$(basename "$completion")
file_completion_of() {
    (cd "$work/files" && bash -c 'compopt() { echo "compopt $*"; }
        source "$1"; shift; COMP_WORDS=(vornalek-sim "$@"); COMP_CWORD=$#
        _vornalek_sim; printf "[%s]\n" "${COMPREPLY[@]}" | sort' _ "$completion_path" "$@")
}
filenames='compopt -o filenames'
expect "completion of a folder with a blank" "$(file_completion_of run --input my)" \
    "$filenames"$'\n'"[my data]"
expect "completion of a folder typed with a backslash" \
    "$(file_completion_of run --times 'my\ d')" "$filenames"$'\n'"[my data]"
expect "completion of a folder typed in single quotes" \
    "$(file_completion_of run --plot "'my d")" "$filenames"$'\n'"[my data]"
expect "completion of a folder typed in double quotes" \
    "$(file_completion_of run --module '"my d')" "$filenames"$'\n'"[my data]"
expect "completion inside a folder with a blank" \
    "$(file_completion_of plot 'my\ data/')" "$filenames"$'\n'"[my data/in file.csv]"$'\n'"[my data/sub]"
expect "completion of plot's data file" "$(file_completion_of plot --ts 1 -o x.png p)" \
    "$filenames"$'\n'"[plain.csv]"
expect "completion after --stop" "$(file_completion_of run --stop '')" "[]"

finish
