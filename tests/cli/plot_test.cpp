// SPDX-License-Identifier: MIT
// Pictures of data files: vornalek-sim plot and run --plot, with the real
// gnuplot (the PNG it writes), with a stand-in gnuplot on PATH that keeps
// the script it is given (the rows and times it is handed), and without
// any gnuplot.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/stand_in_gnuplot.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::kPrintWholePng;
using vornalek::test::lastLineOf;
using vornalek::test::ProgramOutcome;
using vornalek::test::readFile;
using vornalek::test::runProgram;
using vornalek::test::standInGnuplot;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

ProgramOutcome bench(const TempDir& dir, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {}) {
    return runProgram(dir.path(), VORNALEK_SIM_PATH, environment, args);
}

// The rows between the script's EOD markers.
std::string rowsOf(const std::string& script) {
    // The first "EOD\n" closes the line "$rows << EOD" and the last one is the end marker, so 4 is
    // added to step past the first. "$rows << EOD\n0 1\nEOD\n" gives "0 1\n", with the last row's
    // newline kept. The script must hold both markers.
    const std::size_t begin = script.find("EOD\n") + 4;
    return script.substr(begin, script.rfind("EOD\n") - begin);
}

// plot of a data file holding `data`, with the options `extra`, drawn by a
// stand-in gnuplot that keeps its script in script.gp.
ProgramOutcome plotData(const TempDir& dir, const std::string& data,
                        const std::vector<std::string>& extra) {
    writeFile(dir.file("rec.txt"), data);
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    std::vector<std::string> args = {"plot", "rec.txt", "--ts", "1", "-o", "r.png"};
    // The extra options come after the fixed ones. With --ts 1 and no --start the rows of the data
    // file get the times 0, 1, 2 and so on, which the expected rows in the tables below rely on.
    args.insert(args.end(), extra.begin(), extra.end());
    return bench(dir, args, {"PATH=" + bin.string()});
}

// Width and height of a PNG file, from its IHDR chunk; 0 x 0 when the
// bytes are no PNG.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    // The length is tested first because the size is read from bytes 16 to 23. Before those come
    // the 8 bytes of signature, 4 of chunk length and 4 of chunk name.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto at = [&](std::size_t i) {
        unsigned v = 0;
        // The number is stored with its highest byte first. The bytes 0 0 3 192 give 3 * 256 + 192
        // = 960. The cast keeps a byte of 128 or more from being widened as a negative number,
        // which would set all the higher bits.
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[i + k]);
        return v;
    };
    return {at(16), at(20)};
}

// The names in a folder, and in its folders as "folder/name".
std::set<std::string> filesIn(const fs::path& dir) {
    // A set has one order whatever order the folder is walked in, so it can be compared with a
    // written list. A folder is listed itself as well as its contents: "bin" and "bin/gnuplot".
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        names.insert(fs::relative(entry.path(), dir).string());
    return names;
}

TEST(Plot, RunDrawsItsDataFile) {
    const TempDir dir;
    const ProgramOutcome o = bench(dir, {"run", "--stop", "1", "--plot", "rec.png", "2", "[0 1]",
                                         "0.25", "'rec.txt'", "'%g '", "1"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n");
    EXPECT_EQ(o.err, "");
    // A missing picture is read as empty text, which pngSize turns into 0 x 0, so the test fails
    // on the comparison instead of on an empty optional.
    EXPECT_EQ(pngSize(readFile(dir.file("rec.png")).value_or("")), std::make_pair(960u, 540u));
}

// A tuning after the stop is never applied, so the picture is of the file
// the run wrote, not of the name that tuning would have given.
TEST(Plot, RunIgnoresATuningAfterTheStop) {
    const TempDir dir;
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    // A tuning is TIME:INDEX=LITERAL with the index counted from 0. Here index 3 is the data
    // file's name and time 2 lies past the stop at 1, so other.txt must not show up.
    const ProgramOutcome o = bench(dir,
                                   {"run", "--stop", "1", "--tune", "2:3='other.txt'", "--plot",
                                    "rec.png", "1", "[0 1]", "0.5", "'rec.txt'", "'%g '", "1"},
                                   {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir.file("rec.txt")));
    // The title carries the name of the data file that was drawn, which makes it the place to see
    // which of the two names was used.
    EXPECT_NE(readFile(dir.file("script.gp")).value_or("").find("set title \"rec.txt\"\n"),
              std::string::npos);
}

TEST(Plot, GnuplotIsHandedOneColumnPerChannelAgainstTime) {
    const TempDir dir;
    // Commas and semicolons separate values and the blank line is passed over without using up a
    // sample time, so these four lines make three rows.
    writeFile(dir.file("rec.txt"), "1,-2;\n3.5,4e3;\n\n-0,inf;\n");
    // It keeps the script it is handed in script.gp.
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    // The times are start + row * ts with ts given as a fraction: 0.5, 0.75 and 1.
    const ProgramOutcome o =
        bench(dir, {"plot", "rec.txt", "--start", "0.5", "--ts", "1/4", "-o", "r.png"},
              {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    // The whole script is compared, so any change to what the bench sends gnuplot has to be made
    // here too. "set output" has no name because the picture comes back on gnuplot's standard
    // output. Column 1 is the time, so the data start at column 2 and c - 2 numbers the channels
    // from 0. Values are written anew, 4e3 as 4000, while the sign of -0 is kept.
    EXPECT_EQ(readFile(dir.file("script.gp")),
              "set terminal pngcairo size 960,540 noenhanced\n"
              "set output\n"
              "set title \"rec.txt\"\n"
              "set xlabel 't'\n"
              "set ylabel 'value'\n"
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
    // The first quote would close a quoted string in the script and let the rest run as gnuplot
    // commands. The name still ends in .png, as it must to get past the check of the picture's
    // kind.
    const std::string picture = "p'; system('touch pwned'); print '.png";
    const ProgramOutcome o = bench(dir, {"plot", "data'.txt", "--ts", "1", "-o", picture});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(pngSize(readFile(dir.file(picture)).value_or("")), std::make_pair(960u, 540u));
    // The file pwned would appear only if the text inside the name had been run.
    EXPECT_FALSE(fs::exists(dir.file("pwned")));
}

TEST(Plot, WithoutGnuplotSaysSo) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n2\n");
    // An empty folder as the whole PATH hides a gnuplot installed on the machine, so the test has
    // the same result everywhere.
    fs::create_directory(dir.path() / "empty");
    const ProgramOutcome o = bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                                   {"PATH=" + (dir.path() / "empty").string()});
    // Status 1 is for a picture that could not be drawn; a command line or data file that is
    // refused ends with 2, as in PlotRefusal.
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
    // All of the error text is compared here, not just its last line, so together with the empty
    // output it shows that nothing came before the refusal.
    EXPECT_EQ(o.err,
              "vornalek-sim: cannot draw r.png: gnuplot is not installed (no gnuplot on PATH; "
              "Debian package gnuplot-nox)\n");
    // The run would have created its data file, so its absence shows the check came first.
    EXPECT_FALSE(fs::exists(dir.file("rec.txt")));
}

TEST(Plot, AFailingGnuplotLeavesNoPicture) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n2\n");
    const fs::path bin = standInGnuplot(dir.path(), "exit 1\n");
    const ProgramOutcome o =
        bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
    EXPECT_EQ(o.status, 1);
    // The message names the gnuplot that was found on PATH by its full path, so the expected text
    // is built from the temporary folder.
    EXPECT_EQ(lastLineOf(o.err),
              "vornalek-sim: gnuplot (" + (bin / "gnuplot").string() + ") could not draw r.png");
    EXPECT_FALSE(fs::exists(dir.file("r.png")));
}

// One command line the bench must refuse. The data are written to rec.txt in every case, also
// where args name another file.
struct Refusal {
    // Becomes the last part of the test's name, so it has to be unique in the list and made of
    // letters and digits alone, as GoogleTest demands.
    const char* name;
    std::string data;
    // The complete command line, the word "plot" included, since some cases leave out or misspell
    // an option.
    std::vector<std::string> args;
    // The last line of the error text, without its newline.
    std::string message;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Refusal.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class PlotRefusal : public testing::TestWithParam<Refusal> {};

// Run once for each Refusal. A refusal has three marks: status 2, the message as the last line,
// and no picture left behind.
TEST_P(PlotRefusal, NamesTheProblem) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), GetParam().data);
    const ProgramOutcome o = bench(dir, GetParam().args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(lastLineOf(o.err), GetParam().message);
    EXPECT_FALSE(fs::exists(dir.file("r.png")));
}

// The messages are compared word for word. A line of separators alone (";;") is an error, while a
// wholly blank line is passed over. The text with a zero byte is built with its length, 5, because
// a plain literal would end at that byte. ExtraArgumentsInTheirOrder scatters its extra words
// among the options to show that they are reported in the order given: b, c, a.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlotRefusal,
    testing::Values(
        Refusal{"RowsOfDifferentWidths",
                "1 2\n3\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 2 holds 1 number, the first line 2"},
        Refusal{"NoNumbers",
                ";;\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1 holds no number"},
        // Text that is no decimal number is never passed over.
        Refusal{"HexadecimalWithoutItsFormat",
                "1f 2\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1: '1f' is not a decimal number; give the data "
                "file's number format with --format"},
        Refusal{"Words",
                "a b\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1: 'a' is not a decimal number; give the data "
                "file's number format with --format"},
        Refusal{"DashSeparatedWithoutItsFormat",
                "1-2-\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1: '1-2-' is not a decimal number; give the data "
                "file's number format with --format"},
        Refusal{"NotAsTheFormatWritesIt",
                "1f 2\n1g 3\n",
                {"plot", "rec.txt", "--format", "%x ", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 2: 'g' is not a value as '%x ' writes it"},
        Refusal{"UnsignedHasNoSign",
                "1 -2\n",
                {"plot", "rec.txt", "--format", "%u ", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: rec.txt: line 1: '-2' is not a value as '%u ' writes it"},
        Refusal{"FormatWithoutANumber",
                "1\n",
                {"plot", "rec.txt", "--format", "%c", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: --format '%c': give the data file's number format, with one "
                "conversion of a number (a e f g, d i u o x)"},
        Refusal{"AZeroByte",
                std::string("1\0 2\n", 5),
                {"plot", "rec.txt", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: the data file rec.txt holds a zero byte: it is no text of values"},
        Refusal{"ADeviceOfZeros",
                "1\n",
                {"plot", "/dev/zero", "--ts", "1", "-o", "r.png"},
                "vornalek-sim: the data file /dev/zero holds a zero byte: it is no text of "
                "values"},
        Refusal{"PictureOfAnotherKind",
                "1\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "r.jpg"},
                "vornalek-sim: the picture's name r.jpg ends in neither .png nor .svg, the "
                "kinds of picture drawn"},
        Refusal{"APictureNameThatIsACommand",
                "1\n",
                {"plot", "rec.txt", "--ts", "1", "-o", "|touch x"},
                "vornalek-sim: the picture's name |touch x ends in neither .png nor .svg, "
                "the kinds of picture drawn"},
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

// Names the shell, gnuplot or a reader of "~" would take for more than a
// name: each is the picture's name and nothing else, and no other file
// appears.
TEST(Plot, APictureNameIsOnlyAName) {
    // These run with the real gnuplot and without a shell in the test itself. The first name would
    // create INJECTED.png if a shell read it as a command; the others hold quotes, a backslash,
    // $HOME or a leading "~".
    for (const std::string picture :
         {"|id>INJECTED.png", "a''b.png", "'x.png", "~/x.png", "a\"b\\$HOME.png"}) {
        SCOPED_TRACE(picture);
        // A new folder for each name, since the list of files at the end must not hold the picture
        // of the name before.
        const TempDir dir;
        writeFile(dir.file("rec.txt"), "1\n2\n");
        // With a real folder called "~" in place, "~/x.png" can be written as a plain relative
        // path; if it were expanded to the home folder the picture would be missing here.
        fs::create_directory(dir.path() / "~");
        const ProgramOutcome o = bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", picture});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(pngSize(readFile(dir.file(picture)).value_or("")), std::make_pair(960u, 540u));
        // The folder "~" is listed in every case because it is always made; beyond it and the data
        // file there is the picture alone.
        std::set<std::string> expected = {"rec.txt", "~", picture};
        EXPECT_EQ(filesIn(dir.path()), expected);
    }
}

TEST(Plot, SvgByItsName) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n2\n");
    // The kind is told from the end of the name whatever its case, and the file keeps the name as
    // it was typed.
    const ProgramOutcome o = bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.SVG"});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string svg = readFile(dir.file("r.SVG")).value_or("");
    // rfind with position 0 looks at the start of the text only, so this asks whether the file
    // begins with the XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The line break and the spaces inside the tag are gnuplot's own way of writing it.
    EXPECT_NE(svg.find("<svg \n width=\"960\" height=\"540\""), std::string::npos)
        << svg.substr(0, 400);
    // The closing tag and two newlines are 8 characters; finding them last shows that the picture
    // was kept to its end.
    EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\n\n");
}

// gnuplot ended or cut short: the message, and the picture of that name
// as it was before.
TEST(Plot, AnUnfinishedPictureLeavesTheOldOne) {
    struct Case {
        const char* script;
        std::string message;
    };
    // The first script ends with status 0 but prints only the start of a PNG, so the bench has to
    // look at the picture itself; the second also fails with status 3. Both read their input to
    // the end first. The doubled backslashes leave the octal codes for the shell's printf to turn
    // into bytes.
    for (const Case& c :
         {Case{"/bin/cat >/dev/null; printf '\\211PNG\\r\\n\\032\\nIHDR'\n",
               "vornalek-sim: cannot write the picture r.png: the picture gnuplot drew is cut "
               "short (is the disk full?)"},
          Case{"/bin/cat >/dev/null; printf '\\211PNG'; exit 3\n",
               "vornalek-sim: gnuplot (GNUPLOT) could not draw r.png"}}) {
        SCOPED_TRACE(c.script);
        const TempDir dir;
        writeFile(dir.file("rec.txt"), "1\n2\n");
        // A picture of this name is already there, so writing straight into r.png would destroy
        // it.
        writeFile(dir.file("r.png"), "the old picture");
        const fs::path bin = standInGnuplot(dir.path(), c.script);
        const ProgramOutcome o =
            bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
        EXPECT_EQ(o.status, 1);
        std::string message = c.message;
        const std::size_t at = message.find("GNUPLOT");
        if (at != std::string::npos) message.replace(at, 7, (bin / "gnuplot").string());
        EXPECT_EQ(o.err, message + "\n");
        EXPECT_EQ(readFile(dir.file("r.png")), "the old picture");
        // The full list of files shows that no half-written picture stays behind under some other
        // name.
        EXPECT_EQ(filesIn(dir.path()),
                  (std::set<std::string>{"bin", "bin/gnuplot", "r.png", "rec.txt"}));
    }
}

// A picture that would take the place of a file the plot or the run reads
// or writes is refused before anything is run or written.
TEST(Plot, APictureIsNoFileOfTheRun) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    // The names differ as text but lead to one file, so comparing the words would not be enough:
    // through a symbolic link, through "sub/..", and for new.png before the file exists at all. In
    // RunDataFileOfATuning the clash comes only from the tuning at 0.5, which moves the data to
    // link.png, a link to data.png.
    const std::vector<Case> cases = {
        {"DataFileThroughALink",
         {"plot", "data.png", "--ts", "1", "-o", "link.png"},
         "vornalek-sim: the picture link.png is the data file data.png; draw it into another "
         "file"},
        {"DataFileByAnotherPath",
         {"plot", "data.png", "--ts", "1", "-o", "sub/../data.png"},
         "vornalek-sim: the picture sub/../data.png is the data file data.png; draw it into "
         "another file"},
        {"RunDataFileNotYetWritten",
         {"run", "--stop", "1", "--plot", "./new.png", "2", "[0 1]", "0.25", "'sub/../new.png'",
          "'%g '", "1"},
         "vornalek-sim: the picture ./new.png is the run's data file sub/../new.png; draw it into "
         "another file"},
        {"RunDataFileOfATuning",
         {"run", "--stop", "1", "--tune", "0.5:3='link.png'", "--plot", "data.png", "2", "[0 1]",
          "0.25", "'rec.txt'", "'%g '", "1"},
         "vornalek-sim: the picture data.png is the run's data file link.png; draw it into "
         "another file"},
        {"RunInputFile",
         {"run", "--stop", "1", "--input", "in.csv", "--plot", "link-in.png", "1", "[0 1]", "0.25",
          "'rec.txt'", "'%g '", "1"},
         "vornalek-sim: the picture link-in.png is the input file in.csv; draw it into another "
         "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        // The folder sub has to exist for "sub/../data.png" to lead anywhere.
        fs::create_directory(dir.path() / "sub");
        writeFile(dir.file("data.png"), "1\n2\n");
        writeFile(dir.file("in.csv"), "0,1\n");
        // The target of a symbolic link is read relative to the link's own folder, so the bare
        // name is right wherever the temporary folder lies.
        fs::create_symlink("data.png", dir.path() / "link.png");
        fs::create_symlink("in.csv", dir.path() / "link-in.png");
        const ProgramOutcome o = bench(dir, c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.message + "\n");
        // The files that would have been overwritten must be unchanged, and neither data file of a
        // run may have been created.
        EXPECT_EQ(readFile(dir.file("data.png")), "1\n2\n");
        EXPECT_EQ(readFile(dir.file("in.csv")), "0,1\n");
        EXPECT_FALSE(fs::exists(dir.file("rec.txt")));
        EXPECT_FALSE(fs::exists(dir.file("new.png")));
    }
}

// The values as the format wrote them: the rows gnuplot is handed.
TEST(Plot, ValuesAreReadAsTheirFormatWroteThem) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> args;
        std::string rows;
    };
    // The extra args are added to a plot with --ts 1, so the first number of each expected row is
    // the time. In "1-2--3-" under "%d-" the dash after a number belongs to the format and the
    // next one is a sign, which gives 1, 2 and -3. Padding on either side is passed over: " 17  7"
    // under "%3o " is octal 17 and 7, so 15 and 7.
    const std::vector<Case> cases = {
        {"Hexadecimal", "1f a\n0 ff\n", {"--format", "%x "}, "0 31 10\n1 0 255\n"},
        {"AlternateHexadecimal", "0x1f;0XA;\n", {"--format", "%#x;"}, "0 31 10\n"},
        {"Octal", " 17  7\n", {"--format", "%3o "}, "0 15 7\n"},
        {"DashAfterEach", "1-2--3-\n", {"--format", "%d-"}, "0 1 2 -3\n"},
        {"TextAroundEach", "[1.5e+00] [-2] \n", {"--format", "[%g] "}, "0 1.5 -2\n"},
        {"PaddedLeft", "1    |-2   |\n", {"--format", "%-5d|"}, "0 1 -2\n"},
        {"DecimalsBetweenSeparators", "1,-2.5;inf\n", {}, "0 1 -2.5 inf\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const ProgramOutcome o = plotData(dir, c.data, c.args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")), c.rows);
    }
}

// run --plot reads the data file as the run's format (as the last tuning
// left it) wrote it.
TEST(Plot, RunReadsItsOwnFormat) {
    const TempDir dir;
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    // The tuning at 0.5 replaces parameter 4, the format, so the run starts with '%d ' and ends
    // with '%x-'. Reading the file by the first format would fail.
    const ProgramOutcome o = bench(dir,
                                   {"run", "--stop", "1", "--tune", "0.5:4='%x-'", "--plot",
                                    "rec.png", "2", "[0 1]", "0.25", "'rec.txt'", "'%d '", "7"},
                                   {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    // The file is checked before the rows, so that a change in what the run writes is not taken
    // for a fault in reading. All five rows are in the last format, also those sampled before 0.5.
    ASSERT_EQ(readFile(dir.file("rec.txt")), "0-47-\n10-59-\n1f-63-\n2d-63-\n3b-59-\n");
    // The rows are the hexadecimal values in decimal: 1f is 31, 2d is 45, 63 is 99.
    EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")),
              "0 0 71\n0.25 16 89\n0.5 31 99\n0.75 45 99\n1 59 89\n");
}

}  // namespace

namespace {

// Integers are read back in the port's type: the bits the block printed
// under %x %o %u, cut to the type's width and signed as the type is; without
// the type, as unsigned, which the bench says once.
TEST(Plot, IntegersAreReadInTheOutputType) {
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> args;
        std::string rows;
        std::string err;
    };
    // Expected only where the format prints unsigned digits and no --type is given; the cases with
    // a type expect no error text at all.
    const std::string unsignedNote =
        "vornalek-sim: note: the values under '%x ' are read as unsigned; give --type int8, int16 "
        "or int32 for signed data\n";
    // Values are cut to the low bits of the type and then given its sign. For int16, ffff8000
    // leaves 8000, which is -32768, and 7fff stays 32767. For int8, octal 37777777777 is 32 one
    // bits, of which the low 8 make -1. It works the other way too: -1 printed under %d is
    // 4294967295 as uint32.
    const std::vector<Case> cases = {
        {"Int16",
         "ffffffff 7fff\nffff8000 0\n",
         {"--format", "%x ", "--type", "int16"},
         "0 -1 32767\n1 -32768 0\n",
         ""},
        {"Int8", "37777777777 177\n", {"--format", "%o ", "--type", "int8"}, "0 -1 127\n", ""},
        {"Int32Unsigned",
         "4294967295 2147483648\n",
         {"--format", "%u ", "--type", "int32"},
         "0 -1 -2147483648\n",
         ""},
        {"Uint32UnderD", "-1 5\n", {"--format", "%d ", "--type", "uint32"}, "0 4294967295 5\n", ""},
        {"WithoutTheType", "ffffffff 1\n", {"--format", "%x "}, "0 4294967295 1\n", unsignedNote},
        // Quoted as run takes NUMBER_FORMAT, the same format.
        {"QuotedFormat", "ffffffff 1\n", {"--format", "'%x '"}, "0 4294967295 1\n", unsignedNote},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const ProgramOutcome o = plotData(dir, c.data, c.args);
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")), c.rows);
    }
}

// run --plot knows the output type: int16 data of -100..100 under %x are
// drawn as the signed values the block recorded.
TEST(Plot, RunReadsItsValuesInItsOutputType) {
    const TempDir dir;
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    // No --type is given, as run takes none from the user here; the sample time 2.5 over [0 10]
    // gives five rows.
    const ProgramOutcome o = bench(dir,
                                   {"run", "--stop", "10", "--plot", "hex16.png", "1", "[0 10]",
                                    "2.5", "'hex16.txt'", "'%x '", "5"},
                                   {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    // There is no note about unsigned values, since the run knows the type of its own output.
    EXPECT_EQ(o.err, "");
    // 64 is 100, and the low 16 bits of ffffff9c, ff9c, are 65436 - 65536 = -100.
    ASSERT_EQ(readFile(dir.file("hex16.txt")), "0 \n64 \n0 \nffffff9c \n0 \n");
    EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")),
              "0 0\n2.5 100\n5 0\n7.5 -100\n10 0\n");
}

// Subnormals, infinities, NaN and the largest doubles read as what they are.
TEST(Plot, ExtremeValuesReadAsWhatTheyAre) {
    const TempDir dir;
    // The two smallest numbers lie below the normal range of a double, where a reader may report a
    // range error although the value is good; the largest finite double stands at the other end.
    // The sign of NaN is to be kept as well.
    writeFile(dir.file("rec.txt"),
              "9.9999999999999694e-311 inf \n-1.7976931348623157e+308 -nan \n"
              "4.9406564584124654e-324 1e+308 \n");
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    // The file is read once by its format and once as plain decimals, and both ways must hand
    // gnuplot the same digits. Each pass overwrites script.gp, so the second is checked on its own
    // script.
    for (const std::vector<std::string>& format :
         {std::vector<std::string>{"--format", "%.17g "}, std::vector<std::string>{}}) {
        std::vector<std::string> args = {"plot", "rec.txt", "--ts", "1", "-o", "r.png"};
        args.insert(args.end(), format.begin(), format.end());
        const ProgramOutcome o = bench(dir, args, {"PATH=" + bin.string()});
        ASSERT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")),
                  "0 9.9999999999999694e-311 inf\n1 -1.7976931348623157e+308 -nan\n"
                  "2 4.9406564584124654e-324 1e+308\n");
    }
}

// A file of NaN and Inf alone: a picture all the same, whose label and the
// bench's one line say why it shows no line; nothing of gnuplot's.
TEST(Plot, OnlyNaNAndInfGiveAPictureThatSaysWhy) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "nan inf\n-inf -nan\n");
    // The real gnuplot is used first, because only it could add complaints of its own to the error
    // text, which is compared whole.
    const ProgramOutcome o = bench(dir, {"plot", "rec.txt", "--ts", "0.5", "-o", "r.png"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err,
              "vornalek-sim: warning: every value of rec.txt is NaN or Inf: r.png shows no line\n");
    EXPECT_EQ(pngSize(readFile(dir.file("r.png")).value_or("")), std::make_pair(960u, 540u));

    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    ASSERT_EQ(
        bench(dir, {"plot", "rec.txt", "--ts", "0.5", "-o", "r.png"}, {"PATH=" + bin.string()})
            .status,
        0);
    const std::string script = readFile(dir.file("script.gp")).value_or("");
    // With no finite value gnuplot has nothing to choose its ranges from, so the script sets them:
    // two rows at --ts 0.5 span 0 to 0.5. The label's spaces and colon are written as the octal
    // codes 040 and 072.
    EXPECT_NE(script.find("set xrange [0:0.5]\nset yrange [-1:1]\nset label 1 \"no\\040line\\072"
                          "\\040every\\040value\\040is\\040NaN\\040or\\040Inf\" at graph 0.5, "
                          "graph 0.5 center\n"),
              std::string::npos)
        << script;
}

// --format given quoted as run takes it, or bare; a quoted word that is no
// text is told so; the help says both.
TEST(Plot, FormatBareOrQuoted) {
    const TempDir dir;
    writeFile(dir.file("rec.txt"), "1\n");
    struct Case {
        std::string format;
        std::string message;
    };
    // Columns are counted from 1 in the word as given. "'%x" has 3 characters, so the missing
    // quote is reported at column 4; in "'%x ' 1" the text closes at column 5 and the stray 1
    // stands at column 7. '%c' is a well-formed text, so it gets past the quotes and is refused as
    // a format, just like the bare %s.
    for (const Case& c :
         {Case{"'%x", "vornalek-sim: --format \"'%x\": at column 4: expected a closing quote"},
          Case{"'%x ' 1", "vornalek-sim: --format \"'%x ' 1\": at column 7: expected end of text"},
          Case{"'%c'",
               "vornalek-sim: --format '%c': give the data file's number format, with "
               "one conversion of a number (a e f g, d i u o x)"},
          Case{"%s",
               "vornalek-sim: --format '%s': give the data file's number format, with one "
               "conversion of a number (a e f g, d i u o x)"}}) {
        SCOPED_TRACE(c.format);
        const ProgramOutcome o =
            bench(dir, {"plot", "rec.txt", "--format", c.format, "--ts", "1", "-o", "r.png"});
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.message + "\n");
    }
    const ProgramOutcome help = bench(dir, {"plot", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("bare (%x) or quoted as run takes it (\"'%x '\")"), std::string::npos)
        << help.out;
    // The line break is part of the expected text, so wrapping the help differently means changing
    // it here.
    EXPECT_NE(help.out.find("Under %u %o %x %X\nvalues are read as unsigned unless --type names a "
                            "signed type."),
              std::string::npos)
        << help.out;
}

}  // namespace

namespace {

// The reader takes the file in blocks of 64 KiB: lines that cross from one
// block to the next, and a line longer than a block, are read whole.
TEST(Plot, LinesAcrossTheReadersBlocksAreReadWhole) {
    // Each line "12 -3\n" is 6 bytes, so 30000 of them make 180000 bytes. The first 65536 hold
    // 10922 whole lines and 4 bytes more, which puts the end of that block between the "-" and the
    // "3" of a line; a reader that lost its place would give 3 or a wrong number of values.
    const TempDir dir;
    std::string data;
    std::string rows;
    for (int r = 0; r < 30000; ++r) {
        data += "12 -3\n";
        rows += std::to_string(r) + " 12 -3\n";
    }
    std::string wide;
    // Built as the row that would follow the 30000 short ones, whose times run from 0 to 29999.
    std::string wideRow = "30000";
    for (int c = 0; c < 20000; ++c) {
        wide += "7 ";
        wideRow += " 7";
    }
    const fs::path bin = standInGnuplot(dir.path(), "/bin/cat > script.gp\n" + kPrintWholePng);
    writeFile(dir.file("rec.txt"), data);
    ProgramOutcome o =
        bench(dir, {"plot", "rec.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")), rows);
    // The wide line of 20000 numbers comes after the short ones, so its line number, 30001, also
    // shows that lines are counted right over several blocks.
    writeFile(dir.file("wide.txt"), data + wide + "\n" + wide);
    o = bench(dir, {"plot", "wide.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "vornalek-sim: wide.txt: line 30001 holds 20000 numbers, the first line 2\n");
    // Two lines of equal width are a good file. The last one has no newline and still counts as a
    // row.
    writeFile(dir.file("wide.txt"), wide + "\n" + wide);
    o = bench(dir, {"plot", "wide.txt", "--ts", "1", "-o", "r.png"}, {"PATH=" + bin.string()});
    ASSERT_EQ(o.status, 0) << o.err;
    // In this file the wide lines come first, so the five digits of 30000 are replaced by the time
    // 0; the second row is the same with the time 1.
    wideRow.replace(0, 5, "0");
    std::string second = wideRow;
    second.replace(0, 1, "1");
    EXPECT_EQ(rowsOf(readFile(dir.file("script.gp")).value_or("")), wideRow + "\n" + second + "\n");
}

}  // namespace
