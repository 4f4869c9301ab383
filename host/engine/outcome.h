// SPDX-License-Identifier: MIT
// The outcome of one step of a simulation: success, or why it failed and
// the message to show.
#ifndef VORNALEK_ENGINE_OUTCOME_H
#define VORNALEK_ENGINE_OUTCOME_H

#include <string>
#include <utility>

namespace vornalek::engine {

struct Outcome {
    enum class Kind {
        ok,
        raised,       // the module raised the message (mexErrMsgTxt)
        errorStatus,  // the block left the message in its error status
        refused,      // the host refused to go on, with its own message
    };
    Kind kind = Kind::ok;
    std::string message;

    bool ok() const { return kind == Kind::ok; }
    static Outcome success() { return {}; }
    static Outcome failure(Kind kind, std::string message) { return {kind, std::move(message)}; }
};

}  // namespace vornalek::engine

#endif
