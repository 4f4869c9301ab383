// SPDX-License-Identifier: MIT
// Two instances of the block in one model: different parameters and data
// files, driven through interleaved calls of the module's one export. Each
// keeps its own state in its own SimStruct.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "host/record/host_block.h"
#include "module/loaded_module.h"
#include "support/arrays.h"
#include "support/calls.h"
#include "support/files.h"

namespace {

using namespace vornalek::test;
using vornalek::host::HostBlock;

// The helpers take the block as an argument, so both blocks go through the same handle and differ
// only in the SimStruct passed.
class TwoBlocksTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(fn, nullptr) << modulePath(); }
    // The work areas are allocated after the sizes call because that call declares how much the
    // block needs.
    void sizes(HostBlock& block) {
        const mxArray* handshake =
            pool.column({addressAsDouble(block.simstruct()), kVersionLevel2});
        SizesAnswer answer =
            sizesCall(fn, 1, {pool.scalar(0), handshake, pool.scalar(0), pool.scalar(0)});
        ASSERT_TRUE(answer.sizes);
        ASSERT_FALSE(block.hasError()) << block.errorStatus();
        ASSERT_TRUE(block.allocateWorkAreas());
    }
    // The error status is checked after each call, so a failure shows up at the call that caused
    // it and not at the file comparison.
    void engine(HostBlock& block, double flag) {
        EngineAnswer answer = engineCall(fn, block.simstruct(), pool.scalar(flag));
        EXPECT_FALSE(answer.message);
        EXPECT_FALSE(block.hasError()) << block.errorStatus();
    }

    mexFunctionHandle fn = moduleMexFunction();
    TempDir dir;
    ArrayPool pool;
};

TEST_F(TwoBlocksTest, InterleavedCallsFillEachBlocksOwnFile) {
    HostBlock a;  // one double channel, [0 1] every 0.5
    a.setParams({pool.scalar(1), pool.row({0, 1}), pool.scalar(0.5),
                 pool.text(dir.file("two_a.txt")), pool.text("%g,"), pool.scalar(1)});
    HostBlock b;  // two int16 channels, [0 2] every 1
    b.setParams({pool.scalar(2), pool.row({0, 2}), pool.scalar(1), pool.text(dir.file("two_b.txt")),
                 pool.text("%d;"), pool.scalar(5)});

    sizes(a);
    sizes(b);
    // Sample times run for b first, the start for a first. State kept for the last block called,
    // and not per SimStruct, would end up with the wrong block.
    engine(b, 101);
    engine(a, 101);
    engine(a, 117);
    engine(b, 117);
    const int16_t bValues[3][2] = {{-3, 7}, {4, 5}, {6, -8}};
    // Each block has three samples on its own grid: b at 0, 1 and 2, a at 0, 0.5 and 1.
    for (int k = 0; k <= 2; ++k) {
        b.setTime(k);
        b.setInput(0, bValues[k][0]);
        b.setInput(1, bValues[k][1]);
        engine(b, 104);
        a.setTime(0.5 * k);
        a.setInput(0, 1.0 + k);
        engine(a, 104);
    }
    // Block b ends while a is still running, so its terminate must leave a's state alone. The
    // files are read only after both terminates.
    engine(b, 107);
    engine(a, 107);

    EXPECT_EQ(a.sampleTime(), 0.5);
    EXPECT_EQ(b.sampleTime(), 1.0);
    EXPECT_EQ(readFile(dir.file("two_a.txt")), "1,\n2,\n3,\n");
    // One line per sample with the format applied to each channel: the first pair, -3 and 7, gives
    // "-3;7;".
    EXPECT_EQ(readFile(dir.file("two_b.txt")), "-3;7;\n4;5;\n6;-8;\n");
}

}  // namespace
