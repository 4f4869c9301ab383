// SPDX-License-Identifier: MIT
// Pictures of data files: vornalek-sim plot and run --plot, with the real
// gnuplot (the PNG it writes), with a stand-in gnuplot on PATH that keeps
// the script it is given (the rows and times it is handed), and without
// any gnuplot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/run_program.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::lastLineOf;
using vornalek::test::ProgramOutcome;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

ProgramOutcome bench(const TempDir& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {}) {
    return runProgram(dir.path(), VORNALEK_SIM_PATH, environment, args);
}

// Width and height of a PNG file, from its IHDR chunk; 0 x 0 when the
// bytes are no PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto at = [&](std::size_t i) {
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}

// A folder holding a "gnuplot" that is this shell script.
fs::path standInGnuplot(const TempDir& dir, const std::string& script) {
    const fs::path bin = dir.path() / "bin";
    fs::create_directory(bin);
    writeFile(bin / "gnuplot", "#!/bin/sh\n" + script);
    fs::permissions(bin / "gnuplot", fs::perms::owner_all);
    return bin;
}

TEST(Plot, RunDrawsItsDataFile) {
    const TempDir dir;
    const ProgramOutcome o = bench(dir, {"run", "--stop", "1", "--plot", "rec.png", "2", "[0 1]",
                                         "0.25", "'rec.txt'", "'%g '", "1"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n");
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(pngSize(readFile(dir.file("rec.png")).value_or("")), std::make_pair(960u, 540u));
}

// A tuning after the stop is never applied, so the picture is of the file
// the run wrote, not of the name that tuning would have given.
TEST(Plot, RunIgnoresATuningAfterTheStop) {
    const TempDir dir;
    const fs::path bin = standInGnuplot(dir, "exec /bin/cat > script.gp\n");
    const ProgramOutcome o = bench(dir,
                                   {"run", "--stop", "1", "--tune", "2:3='other.txt'", "--plot",
                                    "rec.png", "1", "[0 1]", "0.5", "'rec.txt'", "'%g '", "1"},
                                   {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir.file("rec.txt")));
    EXPECT_NE(readFile(dir.file("script.gp")).value_or("").find("set title 'rec.txt'\n"),
              std::string::npos);
}

TEST(Plot, GnuplotIsHandedOneColumnPerChannelAgainstTime) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1,-2;\n3.5,4e3;\n\n-0,inf;\n");
    // It keeps the script it is handed in script.gp.
    const fs::path bin = standInGnuplot(dir, "exec /bin/cat > script.gp\n");
    const ProgramOutcome o =
        bench(dir, {"plot", "rec.txt", "--start", "0.5", "--ts", "1/4", "-o", "r.png"},
              {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(readFile(dir.file("script.gp")),
              "set terminal pngcairo size 960,540 noenhanced\n"
              "set output 'r.png'\n"
              "set title 'rec.txt'\n"
              "set xlabel 't'\n"
              "set grid\n"
              "set key outside right\n"
              "$rows << EOD\n"
              "0.5 1 -2\n"
              "0.75 3.5 4000\n"
              "1 -0 inf\n"
              "EOD\n"
              "plot for [c=2:3] $rows using 1:c with lines title sprintf('channel %d', c - 2)\n");
}

// A name is text to gnuplot, never commands: a quote in it stays a quote.
TEST(Plot, NamesCannotChangeTheScript) {
    const TempDir dir;
    writeFile(dir.file("data'.txt"), "1\n2\n");
    const std::string picture = "p'; system('touch pwned'); print '.png";
    const ProgramOutcome o = bench(dir, {"plot", "data'.txt", "--ts", "1", "-o", picture});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(pngSize(readFile(dir.file(picture)).value_or("")), std::make_pair(960u, 540u));
    EXPECT_FALSE(fs::exists(dir.file("pwned")));
}

TEST(Plot, WithoutGnuplotSaysSo) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n2\n");
    fs::create_directory(dir.path() / "empty");
    const ProgramOutcome o = bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                                   {"PATH=" + (dir.path() / "empty").string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(lastLineOf(o.err),
              "vornalek-sim: cannot draw r.png: gnuplot is not installed (no gnuplot on PATH; "
              "Debian package gnuplot-nox)");
    EXPECT_FALSE(fs::exists(dir.file("r.png")));
}

// run --plot asks for gnuplot before the first engine call: nothing is
// simulated or written for a picture that cannot be drawn.
TEST(Plot, RunWithoutGnuplotSaysSoBeforeTheRun) {
    const TempDir dir;
    fs::create_directory(dir.path() / "empty");
    const ProgramOutcome o = bench(
        dir,
        {"run", "--stop", "1", "--plot", "r.png", "1", "[0 1]", "0.5", "'rec.txt'", "'%g '", "1"},
        {"PATH=" + (dir.path() / "empty").string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "vornalek-sim: cannot draw r.png: gnuplot is not installed (no gnuplot on PATH; "
              "Debian package gnuplot-nox)\n");
    EXPECT_FALSE(fs::exists(dir.file("rec.txt")));
}

TEST(Plot, AFailingGnuplotLeavesNoPicture) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n2\n");
    const fs::path bin = standInGnuplot(dir, "exit 1\n");
    const ProgramOutcome o =
        bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(lastLineOf(o.err),
              "vornalek-sim: gnuplot (" + (bin / "gnuplot").string() + ") could not draw r.png");
    EXPECT_FALSE(fs::exists(dir.file("r.png")));
}

struct Refusal {
    const char* name;
    std::string data;
    std::vector<std::string> args;
    std::string message;
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class PlotRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(PlotRefusal, NamesTheProblem) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), GetParam().data);
    const ProgramOutcome o = bench(dir, GetParam().args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(lastLineOf(o.err), GetParam().message);
    EXPECT_FALSE(fs::exists(dir.file("r.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRefusal,
    testing::Values(
        Refusal{"RowsOfDifferentWidths",
                "1 2\n3\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 2 holds 1 numbers, the first line 2"},
        Refusal{"NoNumbers",
                "a b\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1 holds no number"},
        Refusal{"MissingDataFile",
                "",
                {"plot", "none.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: cannot open the data file none.txt: No such file or directory"},
        Refusal{"PictureFolderMissing",
                "1\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "no/r.png"},
                "vornalek-sim: cannot write the picture no/r.png: No such file or directory"},
        Refusal{"SampleTimeMissing",
                "1\n",
                {"plot", "rec.txt", "-o", "r.png"},
                "vornalek-sim: --ts is required"},
        Refusal{"ExtraArgumentsInTheirOrder",
                "1\n",
                {"plot", "rec.txt", "b", "--ts", "1", "c", "-o", "r.png", "a"},
                "vornalek-sim: plot takes one DATAFILE; not expected: 'b' 'c' 'a'"},
        Refusal{"UnknownOption",
                "1\n",
                {"plot", "rec.txt", "--tss", "1", "-o", "r.png"},
                "vornalek-sim: unknown option '--tss'; did you mean '--ts'?"}),
    [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

}  // namespace
