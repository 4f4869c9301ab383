# SPDX-License-Identifier: MIT
# What the delivery suites share beyond the shell suites' checks
# (tests/support/checks.sh): the sample run and the version text.
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# The simulation every delivery suite records with each form of the
# product: three channels of the built-in signal for 2 s every 10 ms.
sample_run=(run --stop 2 3 "[0 2]" 0.01 "'rec.txt'" "'%10.4f'" 1)

# version_text VERSION: what vornalek-sim --version prints.
version_text() {
    printf '%s\n' "vornalek-sim $1" "Copyright (C) 2026 The vornalek developers" \
        "License MIT: <https://spdx.org/licenses/MIT.html>." \
        "This is free software: you are free to change and redistribute it." \
        "There is NO WARRANTY, to the extent permitted by law."
}
