// SPDX-License-Identifier: MIT
// Octave's copy of the block's table of conversions (vornalek_conversions.m,
// which vornalek_read reads a data file by) against the table itself: one
// line per row, in the table's order, nothing more or less.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "block/conversions.h"

namespace {

const char* boolean(bool value) { return value ? "true" : "false"; }

// The rows as vornalek_conversions.m must list them.
std::string expectedRows() {
    std::string rows;
    for (size_t i = 0; const ConversionRule* rule = conversionRuleAt(i); ++i) {
        rows += "    \"" + std::string(1, rule->letter) + "\", " + boolean(rule->floating) + ", " +
                boolean(rule->isSigned) + ", " + std::to_string(rule->base) + ", " +
                boolean(rule->upper) + ", " + boolean(rule->text == TEXT_CHARACTER) + "\n";
    }
    return rows;
}

// The lines of the file's table after its comment line, up to its end.
std::string listedRows(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::string rows;
    bool inTable = false;
    while (std::getline(in, line)) {
        if (line == "  };") break;
        if (inTable) rows += line + "\n";
        if (line.find("## letter, floating, signed, base, upper, character") != std::string::npos)
            inTable = true;
    }
    return rows;
}

TEST(OctaveConversions, ListTheBlocksTableRowForRow) {
    EXPECT_EQ(listedRows(VORNALEK_OCTAVE_CONVERSIONS), expectedRows())
        << "octave/vornalek_conversions.m must list the rows of block/conversions.cpp";
}

}  // namespace
