// SPDX-License-Identifier: MIT
// The data file as the bench checks it before the run and tells of it after
// a failed terminate call, with the files only Linux has (/dev/null,
// /dev/full, /proc) and a user other than root (nobody, through setpriv)
// for whom file modes count; and the fused-values check on an input file
// too large to measure each value.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using vornalek::test::ProgramOutcome;
using vornalek::test::readFile;
using vornalek::test::TempDir;
using vornalek::test::writeFile;

const char* const kSetpriv = "/usr/bin/setpriv";
const char* const kRows =
    "0 70.7107 \n15.6434 89.1007 \n30.9017 98.7688 \n45.399 98.7688 \n"
    "58.7785 89.1007 \n";
const char* const kWriteError =
    "vornalek-sim: the terminate call (flag 107) failed: /dev/full: the "
    "data file could not be written\nCould not write the data file\n";

// A run of two channels over [0 1] at Ts 0.25 that writes `name`.
std::vector<std::string> runWriting(const std::string& name) {
    return {"run", "--stop", "1", "2", "[0 1]", "0.25", "'" + name + "'", "'%g '", "1"};
}

// Runs the bench in `dir`, a folder inside a test's own, as the user
// `prefix` makes it (nothing: this one); standard output and error go to
// files beside `dir`, which need not be writable.
ProgramOutcome runIn(const fs::path& dir, const std::string& prefix,
                     const std::vector<std::string>& args) {
    vornalek::test::ProgramRun run{dir, VORNALEK_SIM_PATH, args};
    run.shellPrefix = prefix;
    run.outputs = dir.parent_path();
    return vornalek::test::runProgram(run);
}

// A folder of the test's own to run the bench in.
fs::path runFolder(const TempDir& dir) {
    fs::create_directory(dir.path() / "run");
    return dir.path() / "run";
}

TEST(DataFile, DevNullIsWritten) {
    const TempDir dir;
    const ProgramOutcome o = runIn(runFolder(dir), "", runWriting("/dev/null"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

// A data file written to standard output holds the rows alone: the summary
// line goes to standard error, or nowhere with --quiet.
TEST(DataFile, StandardOutputHoldsTheRowsAlone) {
    const TempDir dir;
    const ProgramOutcome o = runIn(runFolder(dir), "", runWriting("/dev/stdout"));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, kRows);
    EXPECT_EQ(o.err, "5 sample hits from t = 0 to t = 1 (sample time 0.25)\n");
    std::vector<std::string> quiet = runWriting("/dev/stdout");
    quiet.insert(quiet.begin() + 1, "--quiet");
    const ProgramOutcome q = runIn(runFolder(dir), "", quiet);
    EXPECT_EQ(q.status, 0) << q.err;
    EXPECT_EQ(q.out, kRows);
    EXPECT_EQ(q.err, "");
}

// /dev/full opens and takes no byte: the run reaches the block's write error.
TEST(DataFile, DevFullReachesTheWriteError) {
    const TempDir dir;
    const ProgramOutcome o = runIn(runFolder(dir), "", runWriting("/dev/full"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, kWriteError);
}

// For root the folder /proc allows writing, but no file can be made there.
TEST(DataFile, ProcFileThatCannotBeMadeIsNamed) {
    if (geteuid() != 0) GTEST_SKIP() << "for root only: other users are refused before the run";
    const TempDir dir;
    const ProgramOutcome o = runIn(runFolder(dir), "", runWriting("/proc/x.txt"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err,
              "vornalek-sim: the terminate call (flag 107) failed: /proc/x.txt: the data file "
              "could not be opened\nCould not open the data file\n");
}

// Runs as a user for whom file modes count: nobody when this is root.
class DataFileAsUser : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() == 0) {
            if (access(kSetpriv, X_OK) != 0) GTEST_SKIP() << "no setpriv to run as nobody";
            prefix_ = std::string(kSetpriv) + " --reuid=65534 --regid=65534 --clear-groups";
        }
        // A folder that nobody may enter but not write, holding a file
        // anyone may write and one no one but root may.
        fs::permissions(dir_.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        writeFile(folder_ / "rec.txt", "old\n");
        writeFile(folder_ / "ro.txt", "old\n");
        fs::permissions(folder_ / "rec.txt",
                        fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec |
                                           fs::perms::others_exec));
        fs::permissions(folder_ / "ro.txt",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        // A folder anyone may write, holding a file no one but root may.
        fs::create_directory(open_);
        writeFile(open_ / "ro.txt", "old\n");
        fs::permissions(open_ / "ro.txt",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(open_, fs::perms::all);
        // The build must be reachable for nobody: a build inside a folder
        // closed to other users (a clone in a mode-0700 temporary folder)
        // cannot be tested this way.
        if (!prefix_.empty()) {
            const ProgramOutcome o = runIn(open_, prefix_, {"--version"});
            if (o.status != 0) {
                GTEST_SKIP() << "nobody cannot run " << VORNALEK_SIM_PATH
                             << " (a folder on its path is closed to other users): " << o.err;
            }
        }
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
    }

    ProgramOutcome run(const std::string& name) {
        return runIn(folder_, prefix_, runWriting(name));
    }

    TempDir dir_;
    fs::path folder_ = [this] {
        fs::create_directory(dir_.path() / "folder");
        return dir_.path() / "folder";
    }();
    fs::path open_ = dir_.path() / "open";
    std::string prefix_;
};

TEST_F(DataFileAsUser, ExistingWritableFileInAFolderThatIsNotWritable) {
    const ProgramOutcome o = run("rec.txt");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(readFile(folder_ / "rec.txt"), kRows);
}

TEST_F(DataFileAsUser, DevNullAndDevFullPassTheCheck) {
    const ProgramOutcome null = run("/dev/null");
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_EQ(null.err, "");
    const ProgramOutcome full = run("/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, kWriteError);
}

TEST_F(DataFileAsUser, ReadOnlyFileIsRefusedBeforeTheRun) {
    const ProgramOutcome o = run("ro.txt");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "vornalek-sim: cannot write the data file ro.txt: Permission denied\n");
    EXPECT_EQ(readFile(folder_ / "ro.txt"), "old\n");
}

TEST_F(DataFileAsUser, ReadOnlyFileInAWritableFolderIsRefusedBeforeTheRun) {
    const ProgramOutcome o = runIn(open_, prefix_, runWriting("ro.txt"));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "vornalek-sim: cannot write the data file ro.txt: Permission denied\n");
    EXPECT_EQ(readFile(open_ / "ro.txt"), "old\n");
}

TEST_F(DataFileAsUser, NewFileInAFolderThatIsNotWritableIsRefused) {
    const ProgramOutcome o = run("new.txt");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "vornalek-sim: cannot write the data file new.txt: Permission denied\n");
    EXPECT_FALSE(fs::exists(folder_ / "new.txt"));
}

// An input file of 60,001 rows of two channels: more values than are
// measured one by one. `big` stands at row 30000 of channel 1.
void writeLargeInput(const fs::path& path, double big) {
    std::string text;
    char line[96];
    for (int k = 0; k <= 60000; ++k) {
        const double u1 = k == 30000 ? big : std::cos(k * 0.37);
        std::snprintf(line, sizeof line, "%.6f,%.17g,%.17g\n", k * 0.001, std::sin(k * 0.13), u1);
        text += line;
    }
    writeFile(path, text);
}

TEST(FusedValues, LargeInputWithinItsBoundsIsQuiet) {
    const TempDir dir;
    writeLargeInput(runFolder(dir) / "in.csv", -1.0);
    const ProgramOutcome o = runIn(runFolder(dir), "",
                                   {"run", "--stop", "1", "--input", "in.csv", "2", "[0 1]", "0.5",
                                    "'rec.txt'", "'%10.4f'", "1"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
}

TEST(FusedValues, LargeInputOutgrowingTheWidthWarns) {
    const TempDir dir;
    writeLargeInput(runFolder(dir) / "in.csv", -123456.5);
    const ProgramOutcome o = runIn(runFolder(dir), "",
                                   {"run", "--stop", "1", "--input", "in.csv", "2", "[0 1]", "0.5",
                                    "'rec.txt'", "'%10.4f'", "1"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err,
              "vornalek-sim: warning: the number format '%10.4f' pads to 10 characters, but the "
              "values of this run can take 12: the values of a line can run together in the data "
              "file; '%10.4f ' keeps them apart\n");
}

}  // namespace
