# SPDX-License-Identifier: MIT
# The checks that the shell suites share (delivery, docs, include rules);
# sourced by each *_test.sh. Every check that fails says what it saw on
# standard error, and the suite then ends with status 1 at its end (through
# finish) or at once (through fail).

failures=0

# fail MESSAGE...: ends the suite now.
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# expect WHAT ACTUAL EXPECTED: a failure unless the two texts are equal.
expect() {
    if [ "$2" != "$3" ]; then
        printf 'FAILED: %s:\n  got:      %s\n  expected: %s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    fi
}

# expect_same_file A B: a failure unless the two files hold the same bytes.
expect_same_file() {
    if ! cmp -s "$1" "$2"; then
        echo "FAILED: $1 and $2 differ:" >&2
        diff "$1" "$2" | head -n 10 >&2 || true
        failures=$((failures + 1))
    fi
}

# expect_file FILE...: a failure for each FILE that is not there.
expect_file() {
    local f
    for f in "$@"; do
        if [ ! -f "$f" ]; then
            echo "FAILED: missing $f" >&2
            failures=$((failures + 1))
        fi
    done
}

# fresh_dir DIR: DIR, made empty; the suite's own folder.
fresh_dir() {
    rm -rf "$1" && mkdir -p "$1" || fail "cannot make $1"
}

# finish: the suite's exit status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
