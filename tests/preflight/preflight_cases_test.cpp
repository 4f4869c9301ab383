// SPDX-License-Identifier: MIT
// The checks before a run through the bench: every case of cases.txt (the
// table vornalek_sim runs too) in a folder of its own, with the status and
// the lines on standard error the user sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

// A bare name, so --module finds the copy in the case's own folder, where the bench runs.
constexpr const char* kModule = "vornalek.mexa64";

// The fields hold the table's raw text; placeholders are filled in by inBenchWords at the point of
// use. A tune of "-" stays as it is and means none, while a setup of "-" becomes an empty list.
struct PreflightCase {
    std::string name;
    std::vector<std::string> setup;
    std::vector<std::string> params;
    std::string tune;
    std::string id;
    std::string severity;
    std::string text;
};

// Empty fields between separators are kept, but a separator at the very end adds no empty field:
// "a,b," split at commas gives two fields. A table line with an empty last column therefore comes
// out one field short.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
    return fields;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// {module} and, in the text, {tune} and {example} as the bench says them.
std::string inBenchWords(std::string text, const PreflightCase& c) {
    text = replaced(text, "{module}", kModule);
    // The tune text may itself contain {module}, and the pass above has already run, so it is
    // filled in before being inserted. The quotes belong to the message only; the argument passed
    // to the bench has none.
    text = replaced(text, "{tune}", "--tune \"" + replaced(c.tune, "{module}", kModule) + "\"");
    return replaced(text, "{example}", "\"'rec.txt'\"");
}

std::vector<PreflightCase> readCases() {
    std::ifstream in(VORNALEK_PREFLIGHT_CASES);
    std::vector<PreflightCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '\t');
        // Twelve columns: name, setup, six parameters, tune, id, severity and text.
        if (f.size() != 12) {
            // This failure is not fatal, so the remaining lines are still read.
            ADD_FAILURE() << "a case of " << f.size() << " fields: " << line;
            continue;
        }
        // The half-open range from 2 to 8 takes columns 2 to 7, the six block parameters.
        PreflightCase c{f[0], {}, {f.begin() + 2, f.begin() + 8}, f[8], f[9], f[10], f[11]};
        // Actions are separated by spaces, so a link's name or target cannot contain one.
        if (f[1] != "-") c.setup = split(f[1], ' ');
        cases.push_back(std::move(c));
    }
    return cases;
}

class PreflightCases : public ::testing::TestWithParam<PreflightCase> {};

TEST_P(PreflightCases, TheBenchTellsTheFinding) {
    const PreflightCase& c = GetParam();
    const vornalek::test::TempDir dir;
    std::vector<std::string> args = {"run"};
    for (const std::string& action : c.setup) {
        if (action == "module") {
            // The bench gets a copy, and the file next to the bench stays as the reference for the
            // size check below.
            fs::copy_file(fs::path(VORNALEK_SIM_PATH).parent_path() / kModule, dir.file(kModule));
            args.insert(args.end(), {"--module", kModule});
        } else if (action.rfind("link:", 0) == 0) {
            // The five characters of "link:" are dropped: "link:a>b" makes a link named a that
            // points to b. Without a ">" the at(1) below throws and the case fails.
            const std::vector<std::string> link = split(action.substr(5), '>');
            // The target comes first in create_symlink, hence the swapped indices; it need not
            // exist.
            fs::create_symlink(inBenchWords(link.at(1), c), dir.file(link.at(0)));
        }
    }
    // Options go in before the six parameters, which must come last on the command line.
    if (c.tune != "-") args.insert(args.end(), {"--tune", inBenchWords(c.tune, c)});
    for (const std::string& p : c.params) args.push_back(inBenchWords(p, c));
    const vornalek::test::ProgramOutcome o =
        vornalek::test::runProgram({dir.path(), VORNALEK_SIM_PATH, args});
    ASSERT_TRUE(o.exited) << o.err;
    const std::string line = "vornalek-sim: " + inBenchWords(c.text, c) + "\n";
    // Both severities stop the bench with exactly one line on standard error and nothing on
    // standard output; they differ in the status, 2 for "call" and 1 for "run".
    if (c.severity == "call" || c.severity == "run") {
        EXPECT_EQ(o.status, c.severity == "call" ? 2 : 1);
        EXPECT_EQ(o.err, line);
        EXPECT_EQ(o.out, "");
        // Nothing of the run was touched: the module is whole.
        if (!c.setup.empty() && c.setup[0] == "module") {
            EXPECT_EQ(fs::file_size(dir.file(kModule)),
                      fs::file_size(fs::path(VORNALEK_SIM_PATH).parent_path() / kModule));
        }
    } else if (c.severity == "warning") {
        // Only the first line is compared, since more output may follow a warning. If there is no
        // newline, npos + 1 wraps to 0 and the empty string fails the comparison.
        EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1),
                  "vornalek-sim: warning: " + inBenchWords(c.text, c) + "\n");
    } else {
        // Any other severity stands for a case without a finding: the run must succeed and print
        // no message.
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.err, "");
    }
}

// The bench's own files beyond the table: a library the bench has loaded
// (a copy of libmx that LD_LIBRARY_PATH makes it load), and a picture that
// is a dangling link to the data file, refused before the run writes it.
TEST(BenchFiles, ALoadedLibraryIsNoDataFile) {
    const vornalek::test::TempDir dir;
    const fs::path build = fs::path(VORNALEK_SIM_PATH).parent_path();
    for (const char* library : {"libmx.so", "libmex.so"})
        fs::copy_file(build / library, dir.file(library));
    // Taken before the run, to show afterwards that the library was not overwritten.
    const auto size = fs::file_size(dir.file("libmx.so"));
    vornalek::test::ProgramRun run{
        dir.path(), VORNALEK_SIM_PATH, {"run", "1", "[0 1]", "0.5", "'libmx.so'", "'%g '", "1"}};
    run.environment = {"LD_LIBRARY_PATH=" + dir.path().string()};
    const vornalek::test::ProgramOutcome o = vornalek::test::runProgram(run);
    EXPECT_EQ(o.status, 2);
    // The message gives the resolved path, so the expected one is made canonical too, in case the
    // temporary folder is itself reached through a link.
    EXPECT_EQ(o.err, "vornalek-sim: FILE_NAME (P3) names the data file libmx.so, which is " +
                         fs::canonical(dir.file("libmx.so")).string() +
                         ", a library this process has loaded: writing the data file would "
                         "destroy it; name another data file\n");
    EXPECT_EQ(fs::file_size(dir.file("libmx.so")), size);
}

TEST(BenchFiles, APictureLinkedToTheDataFileIsRefusedBeforeTheRun) {
    const vornalek::test::TempDir dir;
    // A relative target is resolved from the link's own folder, so p.png leads to the rec.txt the
    // run would create there.
    fs::create_symlink("rec.txt", dir.file("p.png"));
    const vornalek::test::ProgramOutcome o = vornalek::test::runProgram(
        {dir.path(),
         VORNALEK_SIM_PATH,
         {"run", "--plot", "p.png", "1", "[0 1]", "0.5", "'rec.txt'", "'%g '", "1"}});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err,
              "vornalek-sim: the picture p.png is the run's data file rec.txt; draw it into "
              "another file\n");
    EXPECT_EQ(o.out, "");
    // The data file must still be missing, which shows that the refusal came before any writing.
    EXPECT_FALSE(fs::exists(dir.file("rec.txt")));
}

// Test names may hold only letters, digits and underscores, so "a-b" becomes "a_b". Case names
// must stay distinct after this change.
INSTANTIATE_TEST_SUITE_P(Table, PreflightCases, ::testing::ValuesIn(readCases()),
                         [](const ::testing::TestParamInfo<PreflightCase>& param) {
                             return replaced(param.param.name, "-", "_");
                         });

}  // namespace
