// SPDX-License-Identifier: MIT
// Whole simulations through the engine and the module built with the fault
// seam, failing one call at a time: the N-th allocation or stream operation
// of the block, or the N-th allocation of libmx, for N = 1, 2, ... until a
// run makes fewer calls than N. Every run either succeeds with the data
// file of an undisturbed run or fails with exactly one message naming what
// failed, leaving no memory of the host allocator and no array behind.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "block/io_seam.h"
#include "faults/seam_control.h"
#include "faults/seam_loop.h"
#include "host/engine/block_instance.h"
#include "host/engine/module_loader.h"
#include "host/engine/simulation.h"
#include "host/engine/standin_boundary.h"
#include "host/mx/call_scope.h"
#include "support/arrays.h"
#include "support/block_messages.h"
#include "support/fault_loop.h"
#include "support/files.h"
#include "support/gateway_messages.h"

namespace {

using namespace vornalek::engine;
using vornalek::test::ArrayPool;
using vornalek::test::faultLoop;
using vornalek::test::kGatewayAlloc;
using vornalek::test::kOpenFailed;
using vornalek::test::kStartAlloc;
using vornalek::test::kTerminateAlloc;
using vornalek::test::kWriteFailed;
using vornalek::test::readFile;
using vornalek::test::seamFaultLoop;
using vornalek::test::TempDir;

// Two double channels over [0 1] every 0.25, the format tuned at 0.5.
const char* const kRecording = "1.00 2.00 \n1.00 2.00 \n3.00 4.00 \n5.50 -6.00 \n5.50 -6.00 \n";
// The same recording through the default format.
const char* const kDefaultFormatRecording = "1 2 \n1 2 \n3 4 \n5.5 -6 \n5.5 -6 \n";

struct RunResult {
    RunReport report;
    std::optional<std::string> file;  // the data file, when it exists
    // Calls made during the run.
    int64_t blockAllocations = 0;
    int64_t blockStreamOperations = 0;
    int64_t hostAllocations = 0;
    int refusal = SEAM_NOT_REFUSED;  // what became of the block's call to fail
};

// A run as an undisturbed one ends: no message, the whole recording.
::testing::AssertionResult same(const RunResult& r) {
    if (!r.report.outcome.ok()) return ::testing::AssertionFailure() << r.report.outcome.message;
    if (!r.report.laterMessages.empty())
        return ::testing::AssertionFailure() << "later: " << r.report.laterMessages.front();
    if (r.file != kRecording)
        return ::testing::AssertionFailure() << "data file: " << r.file.value_or("(none)");
    return ::testing::AssertionSuccess();
}

class FaultLoop : public ::testing::Test {
protected:
    void SetUp() override {
        handle = dlopen(VORNALEK_SEAM_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr) << dlerror();
        failCall = reinterpret_cast<BlockSeamFailCallFn>(dlsym(handle, "blockSeamFailCall"));
        calls = reinterpret_cast<BlockSeamCallsFn>(dlsym(handle, "blockSeamCalls"));
        refusal = reinterpret_cast<BlockSeamRefusalFn>(dlsym(handle, "blockSeamRefusal"));
        ASSERT_NE(failCall, nullptr);
        ASSERT_NE(calls, nullptr);
        ASSERT_NE(refusal, nullptr);
        liveArrays = mxHostLiveArrays();
        liveBlocks = mxHostLiveBlocks();
    }
    void TearDown() override {
        if (failCall != nullptr) failCall(SEAM_ALLOCATION, 0);
        mxHostFailAllocation(0);
        if (handle != nullptr) dlclose(handle);
    }

    // One simulation in a folder of its own; `arm` runs after the host's
    // set-up, just before the sizes call.
    RunResult simulate(const std::function<void()>& arm) {
        TempDir dir;
        const std::string name = dir.file("rec.txt");
        RunResult result;
        {
            ArrayPool pool;
            BlockInstance block(module.entry(), standinBoundary(), module.blockName(),
                                {pool.scalar(2), pool.row({0, 1}), pool.scalar(0.25),
                                 pool.text(name), pool.text("%g "), pool.scalar(1)});
            const HoldTable input(2, {0, 0.3, 0.6}, {1, 2, 3, 4, 5.5, -6});
            RunSettings settings;
            settings.stop = 1;
            settings.tunings.push_back(Tuning{0.5, 4, pool.text("%.2f "), 0});
            arm();
            Simulation simulation({&block});
            result.report = simulation.initialize();
            if (result.report.outcome.ok()) result.report = simulation.run({&input}, settings);
            result.blockAllocations = calls(SEAM_ALLOCATION);
            result.blockStreamOperations = calls(SEAM_STREAM);
            result.hostAllocations = static_cast<int64_t>(mxHostAllocationCount());
            result.refusal = refusal();
            failCall(SEAM_ALLOCATION, 0);
            mxHostFailAllocation(0);
        }
        result.file = readFile(name);
        EXPECT_EQ(mxHostLiveArrays(), liveArrays);
        EXPECT_EQ(mxHostLiveBlocks(), liveBlocks);
        return result;
    }

    // Runs with call n failing for n = 1, 2, ... and hands each such run
    // to `check`; returns the number of runs that had a call fail. The run
    // after the last of them made fewer calls than its n and must succeed
    // with the undisturbed recording.
    int loop(const std::function<void(int64_t)>& arm,
             const std::function<int64_t(const RunResult&)>& count,
             const std::function<void(int64_t, const RunResult&)>& check) {
        const long last = faultLoop(10000, [&](long n, bool& reachedEnd) {
            const RunResult result = simulate([&] { arm(n); });
            if (count(result) < n) {
                EXPECT_TRUE(result.report.outcome.ok()) << result.report.outcome.message;
                EXPECT_EQ(result.file, kRecording);
                reachedEnd = true;
                return;
            }
            EXPECT_TRUE(result.report.laterMessages.empty());
            check(n, result);
        });
        return static_cast<int>(last - 1);
    }

    // Each call of `kind` of the undisturbed run refused in turn, the told
    // refusals checked by told(n, run).
    template <class Told>
    vornalek::test::SeamLoopCounts refuseEach(int kind, Told&& told) {
        const RunResult undisturbed = simulate([&] { failCall(kind, 0); });
        return seamFaultLoop(
            kind,
            kind == SEAM_ALLOCATION ? undisturbed.blockAllocations
                                    : undisturbed.blockStreamOperations,
            [&](int64_t n) { return simulate([&] { failCall(kind, n); }); }, same, told);
    }

    Module module{VORNALEK_SEAM_MODULE_PATH};
    void* handle = nullptr;
    BlockSeamFailCallFn failCall = nullptr;
    BlockSeamCallsFn calls = nullptr;
    BlockSeamRefusalFn refusal = nullptr;
    std::size_t liveArrays = 0;
    std::size_t liveBlocks = 0;
};

TEST_F(FaultLoop, AnUndisturbedRunWritesTheRecording) {
    const RunResult result = simulate([&] { failCall(SEAM_ALLOCATION, 0); });
    ASSERT_TRUE(result.report.outcome.ok()) << result.report.outcome.message;
    EXPECT_EQ(result.file, kRecording);
}

// Every call of the block refused in turn, up to the undisturbed run's
// count: a benign one leaves the recording as it is, any other gives its
// message and its data file.
TEST_F(FaultLoop, EveryAllocationOfTheBlock) {
    const auto counts = refuseEach(SEAM_ALLOCATION, [](int64_t n, const RunResult& r) {
        const std::string& message = r.report.outcome.message;
        EXPECT_TRUE(r.report.laterMessages.empty());
        EXPECT_FALSE(r.report.outcome.ok());
        if (n == 1) {
            // The buffer: no recording at all.
            EXPECT_EQ(message, kStartAlloc);
            EXPECT_EQ(r.file, std::nullopt);
        } else if (n == 2) {
            // The file name's text: no file.
            EXPECT_EQ(message, kTerminateAlloc);
            EXPECT_EQ(r.file, std::nullopt);
        } else {
            // The format's text: the default format.
            EXPECT_EQ(n, 3) << "a refusal that no rule here names";
            EXPECT_EQ(message, kTerminateAlloc);
            EXPECT_EQ(r.file, kDefaultFormatRecording);
        }
    });
    // The write buffer: written through the small one, nothing lost.
    EXPECT_EQ(counts.told, 3);
    EXPECT_EQ(counts.benign, 1);
}

TEST_F(FaultLoop, EveryStreamOperationOfTheBlock) {
    const auto counts = refuseEach(SEAM_STREAM, [](int64_t n, const RunResult& r) {
        const std::string& message = r.report.outcome.message;
        EXPECT_TRUE(r.report.laterMessages.empty());
        EXPECT_FALSE(r.report.outcome.ok());
        if (n == 1) {
            EXPECT_EQ(message, kOpenFailed);
            EXPECT_EQ(r.file, std::nullopt);
            return;
        }
        // What was written before the failure stays.
        EXPECT_EQ(message, kWriteFailed);
        ASSERT_TRUE(r.file);
        EXPECT_EQ(std::string(kRecording).compare(0, r.file->size(), *r.file), 0) << *r.file;
    });
    // The open, one write of the gathered text, the flush, the close.
    EXPECT_EQ(counts.told, 4);
    EXPECT_EQ(counts.benign, 0);
}

TEST_F(FaultLoop, EveryAllocationOfTheHostLibrary) {
    const int failed = loop([](int64_t n) { mxHostFailAllocation(static_cast<std::size_t>(n)); },
                            [](const RunResult& r) { return r.hostAllocations; },
                            [](int64_t, const RunResult& r) {
                                EXPECT_FALSE(r.report.outcome.ok());
                                EXPECT_EQ(r.report.outcome.message, kGatewayAlloc);
                                EXPECT_EQ(r.file, std::nullopt);
                            });
    EXPECT_GT(failed, 0);
}

}  // namespace
