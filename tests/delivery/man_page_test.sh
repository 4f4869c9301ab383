#!/usr/bin/env bash
# The manual page renders with man -l without a warning, and it and the bash
# completion know every command and option that the program's --help texts
# name: the completion offers for each command exactly those options.
#   man_page_test.sh VORNALEK_SIM MAN_PAGE COMPLETION_FILE WORK_DIR
set -uo pipefail
source "$(dirname "$0")/checks.sh"
sim=$1 page=$2 completion=$3 work=$4

fresh_dir "$work"
MANWIDTH=80 man --warnings -l "$page" > "$work/page.txt" 2> "$work/warnings.txt"
expect "man -l exit status" "$?" 0
expect "man -l warnings" "$(cat "$work/warnings.txt")" ""
expect "first line" "$(head -n 1 "$work/page.txt" | tr -s ' ')" "VORNALEK-SIM(1) User Commands VORNALEK-SIM(1)"
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS LITERALS "EXIT STATUS" EXAMPLES FILES; do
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
expect "completion after --input" "$(completion_of run --input "$(dirname "$page")/vornalek-sim.")" \
    "$(dirname "$page")/vornalek-sim.1"

finish
