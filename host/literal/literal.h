// SPDX-License-Identifier: MIT
// Argument literals of the test bench: a dialog parameter typed as the user
// would type it in the host's dialog (`[0 10]`, `'out.txt'`, `int8(3)`,
// `zeros(2, 0)`, `{1, 'a'}`), made into the array it denotes.
#ifndef VORNALEK_LITERAL_LITERAL_H
#define VORNALEK_LITERAL_LITERAL_H

#include <cstddef>
#include <string_view>

#include "host/common/array_ptr.h"

#include "host/literal/describe_array.h"
#include "host/literal/literal_builders.h"
#include "host/literal/literal_error.h"

namespace vornalek::cli {

// The array that `text` denotes, with exactly the class, size, complexity
// and sparsity it says. Throws LiteralError when the text is malformed or
// its arrays hold more than `maxBytes` bytes of data together (the bench's
// limit by default; a smaller one keeps a fuzzer's memory bounded).
ArrayPtr parseLiteral(std::string_view text, std::size_t maxBytes = kMaxLiteralBytes);

}  // namespace vornalek::cli

#endif
