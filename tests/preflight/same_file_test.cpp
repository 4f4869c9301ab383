// SPDX-License-Identifier: MIT
// Whether two names reach one file, through one table of names in a folder
// of the test's own: files that exist, files to be made, links that reach
// them, dangling links, a loop of links and folders that do not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/preflight/same_file.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

struct NamePair {
    const char* a;
    const char* b;
    bool same;
};

TEST(SameFile, NamesReachTheFileTheirLinksEndIn) {
    const vornalek::test::TempDir dir;
    const fs::path here = dir.path();
    vornalek::test::writeFile(here / "in.csv", "0,1\n");
    fs::create_directory(here / "sub");
    fs::create_symlink("in.csv", here / "to-in.csv");
    fs::create_symlink("to-in.csv", here / "to-to-in.csv");
    fs::create_symlink("rec.txt", here / "p.png");         // dangling
    fs::create_symlink("sub/new.txt", here / "deep.png");  // dangling, through a folder
    fs::create_symlink("p.png", here / "to-p.png");        // a chain to a dangling link
    fs::create_symlink("loop-b", here / "loop-a");
    fs::create_symlink("loop-a", here / "loop-b");
    fs::create_symlink("sub", here / "sublink");
    const std::vector<NamePair> cases = {
        {"in.csv", "in.csv", true},
        {"in.csv", "./in.csv", true},
        {"in.csv", "sub/../in.csv", true},
        {"in.csv", "to-in.csv", true},
        {"to-to-in.csv", "in.csv", true},
        {"in.csv", "rec.txt", false},
        {"p.png", "rec.txt", true},
        {"to-p.png", "./rec.txt", true},
        {"deep.png", "sub/new.txt", true},
        {"deep.png", "sublink/new.txt", true},
        {"deep.png", "new.txt", false},
        {"p.png", "in.csv", false},
        {"rec.txt", "rec.txt", true},
        {"rec.txt", "sub/rec.txt", false},
        {"nodir/a.txt", "nodir/./a.txt", true},
        {"nodir/a.txt", "other/a.txt", false},
        {"loop-a", "loop-b", false},
        {"loop-a", "loop-a", true},
        {"sub/", "rec.txt", false},
    };
    const fs::path before = fs::current_path();
    fs::current_path(here);
    for (const NamePair& c : cases) {
        EXPECT_EQ(vornalek::preflight::sameFile(c.a, c.b), c.same) << c.a << " ~ " << c.b;
        EXPECT_EQ(vornalek::preflight::sameFile(c.b, c.a), c.same) << c.b << " ~ " << c.a;
    }
    fs::current_path(before);
}

TEST(SameFile, TheLoadedFilesHoldThisProgram) {
    const std::vector<std::string> files = vornalek::preflight::loadedFiles();
    const fs::path self = fs::canonical("/proc/self/exe");
    bool found = false;
    for (const std::string& f : files) found = found || fs::path(f) == self;
    EXPECT_TRUE(found) << self;
}

}  // namespace
