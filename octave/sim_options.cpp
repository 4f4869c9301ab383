// SPDX-License-Identifier: MIT
// Reading the options struct of vornalek_sim into the engine's settings.
#include "octave/sim_options.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gateway/block_contract.h"
#include "gateway/host_interface.h"

namespace vornalek::octavehost {

namespace {

// Turns the options struct into a SimOptions value in one pass: readSimOptions walks the fields
// and picks a reader by field name, and the reader checks type and shape before numbers or text
// are copied out of the Octave array. Tuning values are the exception: they stay pointers into the
// struct, so the struct must outlive the result. Problems surface as OptionError, and the first
// one ends the reading. The one rule that ties options together is tested after the walk, since
// fields can come in any order.
const char* const kOptionNames = "StartTime, StopTime, Input, Times, Tune, Module";

// The gate before mxGetPr: past it the array is full and real, with one double per element, so
// indexing up to the element count stays in bounds. A null pointer gives false.
bool isRealDouble(const mxArray* a) {
    return a != nullptr && mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a);
}

double scalarOption(const mxArray* value, const std::string& name) {
    // Only type and count are tested: [] has 0 elements and is refused, while NaN and Inf pass
    // through to the settings.
    if (!isRealDouble(value) || mxGetNumberOfElements(value) != 1) {
        throw OptionError("opts." + name + " must be a real double scalar");
    }
    return mxGetPr(value)[0];
}

std::vector<double> timesOption(const mxArray* value) {
    const std::size_t m = mxGetM(value);
    const std::size_t n = mxGetN(value);
    // A row, a column, a scalar or an empty matrix passes; 1-by-5 and 5-by-1 do, 2-by-3 does not.
    // The order of the times is not looked at here.
    if (!isRealDouble(value) || (m > 1 && n > 1) || mxGetNumberOfDimensions(value) > 2) {
        throw OptionError("opts.Times must be a real double vector");
    }
    const std::size_t count = mxGetNumberOfElements(value);
    // Null to null is a valid empty range, so an empty matrix yields an empty vector without its
    // data being touched.
    const double* data = count > 0 ? mxGetPr(value) : nullptr;
    return std::vector<double>(data, data + count);
}

// Rows [t u0 ... u(N-1)] of a column-major matrix, as the hold table's times
// and row-major values.
engine::HoldTable inputOption(const mxArray* value) {
    const std::size_t rows = mxGetM(value);
    const std::size_t cols = mxGetN(value);
    // At least one row and two columns, so channels below is 1 or more and cols - 1 cannot wrap
    // around.
    if (!isRealDouble(value) || mxGetNumberOfDimensions(value) > 2 || rows < 1 || cols < 2) {
        throw OptionError("opts.Input must be a real double matrix of rows [t u0 ... u(N-1)]");
    }
    const double* data = mxGetPr(value);
    const std::size_t channels = cols - 1;
    std::vector<double> times(data, data + rows);
    std::vector<double> values(rows * channels);
    for (std::size_t r = 0; r < rows; ++r) {
        // Column 0 holds the times, hence c + 1. For [0 5 7; 1 6 8], stored as 0 1 5 6 7 8, r = 1
        // and c = 0 read data[3] = 6 into values[2], and the result is 5 7 6 8.
        for (std::size_t c = 0; c < channels; ++c)
            values[r * channels + c] = data[(c + 1) * rows + r];
    }
    try {
        // The table's own refusals arrive as std::invalid_argument and are rethrown as
        // OptionError, the type mexFunction catches.
        return engine::HoldTable(channels, std::move(times), std::move(values));
    } catch (const std::invalid_argument& e) {
        throw OptionError(std::string("opts.Input: ") + e.what());
    }
}

// "NUM_CHANNELS, TIME_WINDOW, ..., OUTPUT_TYPE": the dialog parameters'
// names, in the order of their indices.
std::string parameterList() {
    std::string list;
    for (const char* name : PARAM_NAMES) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// The index of a tuning: a whole number from 0 as given, or a parameter's
// name (in any case); nothing for anything else.
std::optional<std::size_t> parameterIndex(const mxArray* index) {
    if (mxIsChar(index) && mxGetM(index) == 1) {
        const std::size_t length = mxGetNumberOfElements(index);
        // One char more than the text, for the terminating zero that mxGetString writes.
        std::vector<char> text(length + 1);
        mxGetString(index, text.data(), static_cast<mwSize>(text.size()));
        std::string name(text.data());
        // The cast to unsigned char comes first because toupper is undefined for negative values
        // other than EOF.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (std::size_t i = 0; i < NUM_PARAMS; ++i) {
            if (name == PARAM_NAMES[i]) return i;
        }
        return std::nullopt;
    }
    if (!isRealDouble(index) || mxGetNumberOfElements(index) != 1) return std::nullopt;
    const double value = mxGetPr(index)[0];
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 2.5
    // fails the trunc test, and the upper bound keeps the cast below within 32 bits. NUM_PARAMS is
    // not consulted, so 100 comes back as 100.
    if (!(value >= 0.0 && value < 4294967296.0) || std::trunc(value) != value) return std::nullopt;
    return static_cast<std::size_t>(value);
}

// Rows {time, index, value} of an n-by-3 cell; the values stay in OPTS.
std::vector<engine::Tuning> tuneOption(const mxArray* value) {
    const std::size_t rows = mxGetM(value);
    const std::size_t count = mxGetNumberOfElements(value);
    if (!mxIsCell(value) || mxGetNumberOfDimensions(value) > 2 ||
        (count > 0 && mxGetN(value) != 3)) {
        throw OptionError("opts.Tune must be a cell array of {time, index, value} rows");
    }
    std::vector<engine::Tuning> tunings;
    // An empty cell can still have rows, as a 3-by-0 one does, so the bound is 0 whenever there
    // are no elements to fetch.
    for (std::size_t r = 0; r < (count > 0 ? rows : 0); ++r) {
        const std::string row = "opts.Tune row " + std::to_string(r + 1);
        // Cells are stored by column: with 2 rows, the first row's time, index and value are cells
        // 0, 2 and 4, the second's 1, 3 and 5.
        const mxArray* time = mxGetCell(value, static_cast<mwIndex>(r));
        const mxArray* index = mxGetCell(value, static_cast<mwIndex>(rows + r));
        const mxArray* param = mxGetCell(value, static_cast<mwIndex>(2 * rows + r));
        if (!isRealDouble(time) || mxGetNumberOfElements(time) != 1) {
            throw OptionError(row + ": the time must be a real double scalar");
        }
        const std::optional<std::size_t> place = parameterIndex(index);
        if (!place) {
            throw OptionError(
                row + ": the index must be a whole number from 0 or the name of a parameter (" +
                parameterList() + ")");
        }
        if (param == nullptr) throw OptionError(row + ": the value is missing");
        engine::Tuning tuning;
        tuning.time = mxGetPr(time)[0];
        tuning.index = *place;
        tuning.value = param;
        tunings.push_back(tuning);
    }
    return tunings;
}

std::string textOption(const mxArray* value, const std::string& name) {
    const std::size_t length = mxGetNumberOfElements(value);
    // Several rows are refused because mxGetString would join them column by column into one text.
    if (!mxIsChar(value) || mxGetM(value) != 1 || length == 0) {
        throw OptionError("opts." + name + " must be a file name");
    }
    std::vector<char> text(length + 1);
    mxGetString(value, text.data(), static_cast<mwSize>(text.size()));
    return std::string(text.data());
}

}  // namespace

SimOptions readSimOptions(const mxArray* opts) {
    SimOptions options;
    // Only an empty double counts as []; an empty cell or a 0-by-0 struct falls to the next test
    // and is refused.
    if (mxIsDouble(opts) && mxIsEmpty(opts)) return options;
    if (!mxIsStruct(opts) || mxGetNumberOfElements(opts) != 1) {
        throw OptionError("opts must be a struct (or [] for every default)");
    }
    bool spanGiven = false;
    const int fields = mxGetNumberOfFields(opts);
    for (int f = 0; f < fields; ++f) {
        const std::string name = mxGetFieldNameByNumber(opts, f);
        const mxArray* value = mxGetFieldByNumber(opts, 0, f);
        if (value == nullptr) throw OptionError("opts." + name + " has no value");
        if (name == "StartTime") {
            options.settings.start = scalarOption(value, name);
            spanGiven = true;
        } else if (name == "StopTime") {
            options.settings.stop = scalarOption(value, name);
            spanGiven = true;
            // Stays false when the caller has to supply the stop, which simulate takes from the
            // window's default.
            options.stopGiven = true;
        } else if (name == "Input") {
            options.input.emplace(inputOption(value));
        } else if (name == "Times") {
            options.settings.hitTimes = timesOption(value);
        } else if (name == "Tune") {
            options.settings.tunings = tuneOption(value);
        } else if (name == "Module") {
            options.module = textOption(value, name);
        } else {
            // Refusing unknown names keeps a misspelling such as Stoptime from silently running
            // with the default; case matters here.
            throw OptionError("opts has no option " + name + "; the options are " + kOptionNames);
        }
    }
    // An empty Times still counts as given, so StartTime beside it is refused as well.
    if (spanGiven && options.settings.hitTimes) {
        throw OptionError(
            "opts.Times gives the hit times; StartTime and StopTime do not apply with it");
    }
    return options;
}

}  // namespace vornalek::octavehost
