// SPDX-License-Identifier: MIT
// The error of a command line that cannot be run: bad options, malformed
// literals or input files. The bench reports it and exits with status 2.
#ifndef VORNALEK_CLI_USAGE_ERROR_H
#define VORNALEK_CLI_USAGE_ERROR_H

#include <stdexcept>

namespace vornalek::cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vornalek::cli

#endif
