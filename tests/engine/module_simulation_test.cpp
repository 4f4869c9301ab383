// SPDX-License-Identifier: MIT
// The engine driving the real module: two block instances of different
// shapes and sample times in one model, their calls interleaved, each
// writing its own data file from its own input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"
#include "support/arrays.h"
#include "support/block_messages.h"
#include "support/files.h"

namespace {

using namespace vornalek::engine;
using vornalek::test::kOpenFailed;
using vornalek::test::readFile;

class ModuleSimulation : public testing::Test {
protected:
    Module module{VORNALEK_MODULE_PATH};
    vornalek::test::TempDir dir;
    vornalek::test::ArrayPool pool;
};

TEST_F(ModuleSimulation, TwoBlocksRecordIndependently) {
    // A: two double channels every 0.25 over [0 0.5]; B: one int8 channel
    // every 0.5 over [0 1].
    BlockInstance a(module.entry(), standinBoundary(), module.blockName(),
                    {pool.scalar(2), pool.row({0, 0.5}), pool.scalar(0.25),
                     pool.text(dir.file("eng_a.txt")), pool.text("%g "), pool.scalar(1)});
    BlockInstance b(module.entry(), standinBoundary(), module.blockName(),
                    {pool.scalar(1), pool.row({0, 1}), pool.scalar(0.5),
                     pool.text(dir.file("eng_b.txt")), pool.text("%d,"), pool.scalar(3)});
    Simulation simulation({&a, &b});
    RunReport report = simulation.initialize();
    ASSERT_TRUE(report.outcome.ok()) << report.outcome.message;

    const HoldTable inputA(2, {0, 0.3}, {1, 2, 3, 4});
    const HoldTable inputB(1, {0, 0.4, 0.9}, {-5.5, 300, 7});
    RunSettings settings;
    settings.stop = 1;
    report = simulation.run({&inputA, &inputB}, settings);
    ASSERT_TRUE(report.outcome.ok()) << report.outcome.message;

    EXPECT_EQ(report.hits, 8u);  // 5 of A, 3 of B
    EXPECT_EQ(report.sampleTimes, (std::vector<double>{0.25, 0.5}));
    EXPECT_EQ(readFile(dir.file("eng_a.txt")), "1 2 \n1 2 \n3 4 \n");
    // int8: -5.5 rounds to -6, 300 saturates to 127.
    EXPECT_EQ(readFile(dir.file("eng_b.txt")), "-6,\n127,\n7,\n");
}

TEST_F(ModuleSimulation, OneBlocksFailureTerminatesBoth) {
    // B's data file cannot be opened; A still writes its recording.
    BlockInstance a(module.entry(), standinBoundary(), module.blockName(),
                    {pool.scalar(1), pool.row({0, 0.5}), pool.scalar(0.25),
                     pool.text(dir.file("eng_a.txt")), pool.text("%g;"), pool.scalar(1)});
    BlockInstance b(module.entry(), standinBoundary(), module.blockName(),
                    {pool.scalar(1), pool.row({0, 0.5}), pool.scalar(0.25),
                     pool.text(dir.file("no/dir/eng_b.txt")), pool.text("%g;"), pool.scalar(1)});
    Simulation simulation({&a, &b});
    ASSERT_TRUE(simulation.initialize().outcome.ok());
    const HoldTable input(1, {0}, {9});
    RunSettings settings;
    settings.stop = 0.5;
    const RunReport report = simulation.run({&input, &input}, settings);
    EXPECT_EQ(report.outcome.kind, Outcome::Kind::errorStatus);
    EXPECT_EQ(report.outcome.message, kOpenFailed);
    ASSERT_TRUE(report.where);
    EXPECT_EQ(report.where->block, 1u);
    EXPECT_EQ(report.where->flag, 107);
    EXPECT_EQ(readFile(dir.file("eng_a.txt")), "9;\n9;\n9;\n");
}

}  // namespace
