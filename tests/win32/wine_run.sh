#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under the wine that VORNALEK_WINE names, as every
# run of the Windows suites does, with the address space laid out without
# randomization (setarch -R). Debian's wine comes without wine's preloader,
# so wine reserves its fixed address ranges only after the system has
# placed the libraries at random addresses; now and then (about one start
# in 8,000 here, under load) one of those ranges is taken, and the process
# ends as it starts with exit status 1, saying "err:virtual:
# virtual_alloc_first_teb wine: failed to map the shared user data:
# c0000018", or nothing at all under WINEDEBUG=-all.
#
#   VORNALEK_WINE=<wine> wine_run.sh PROGRAM [ARG...]
set -euo pipefail

if [ $# -lt 1 ] || [ -z "${VORNALEK_WINE:-}" ]; then
    echo "usage: VORNALEK_WINE=<wine> wine_run.sh PROGRAM [ARG...]" >&2
    exit 2
fi
exec setarch -R "$VORNALEK_WINE" "$@"
