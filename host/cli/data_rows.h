// SPDX-License-Identifier: MIT
// The rows of a data file as the plotter reads them: the file read line by
// line with a bound, and the values of each line read the way the file's
// number format wrote them (its conversion as the block's table of
// conversions describes it) or, without one, as decimal numbers between
// separators, refusing any text that is not a value of that form. Integer
// values are read back in the port's type when it is known.
#ifndef VORNALEK_CLI_DATA_ROWS_H
#define VORNALEK_CLI_DATA_ROWS_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "block/conversions.h"

namespace vornalek::cli {

// The largest data file a picture is drawn of.
constexpr std::size_t kMaxDataFileBytes = std::size_t{256} << 20;

// How the values of a line were written: the number format's text before
// and after its one conversion, and the conversion's row in the block's
// table of conversions.
struct ValueForm {
    std::string format;  // the format itself, for messages
    std::string prefix;
    std::string suffix;
    char letter = 0;
    const ConversionRule* rule = nullptr;
};

// The form of a number format such as "%6.2f;" as the block reads it for
// floating or for integer data, or nullopt when the block prints no value
// through it (no conversion, more than one, one it refuses) or its text
// cannot be read back as a number (%c).
std::optional<ValueForm> valueFormOf(const std::string& format);

// The conversions whose values read back as numbers, for messages:
// "a e f g, d i u o x".
std::string readableConversions();

// Whether the form's values read as unsigned although the data may have
// been signed (%x %o %u %X of int8, int16 or int32 data).
bool readsAsUnsigned(const ValueForm& form);

// The output type id of a type's name ("int16"), nullopt for another word.
std::optional<std::int32_t> outputTypeOfName(const std::string& name);

// The values of a data file, row after row. The reader keeps 8 bytes per
// value and the deque's map (a pointer per 64 values), besides one line of
// the file and its 64 KiB read buffer.
struct DataRows {
    std::size_t channels = 0;
    std::deque<double> values;  // row r's channel c at r * channels + c
    bool anyFinite = false;     // whether a value is neither NaN nor infinite
    std::size_t rows() const { return channels == 0 ? 0 : values.size() / channels; }
};

// The values of each line of `text` (empty lines skipped); every line must
// hold as many as the first. With a form, a line is the form's text once
// per value (blanks around a value are padding), and an integer value is
// read in the port's type `typeId` when given (the argument's bits cut to
// the type's width: ffffffff under %x is -1 for int16 data); without a
// form, values are decimal numbers and anything but letters, digits, '.',
// '+' and '-' separates them. Throws UsageError naming `name`, the line
// and the text that is not a value.
DataRows readDataRows(const std::string& text, const std::string& name,
                      const std::optional<ValueForm>& form,
                      std::optional<std::int32_t> typeId = std::nullopt);

// The rows of the data file at `path`, read as readDataRows reads a text.
// Throws UsageError naming the file when it cannot be opened or read, is
// larger than kMaxDataFileBytes or holds a zero byte; std::bad_alloc when
// memory runs out.
DataRows readDataFile(const std::string& path, const std::optional<ValueForm>& form,
                      std::optional<std::int32_t> typeId = std::nullopt);

}  // namespace vornalek::cli

#endif
