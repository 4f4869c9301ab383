// SPDX-License-Identifier: MIT
// libmex's call boundary with libmx's allocator: memory and arrays released
// when a call returns, mexErrMsgTxt ending a call, nesting, plhs ownership.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gateway/host_interface.h"
#include "host/include/mex_call.h"
#include "host/include/mx_api.h"
#include "host/mx/call_scope.h"

namespace {

class Calls : public ::testing::Test {
protected:
    void SetUp() override {
        arrays_ = mxHostLiveArrays();
        blocks_ = mxHostLiveBlocks();
    }
    void TearDown() override {
        EXPECT_EQ(mxHostScopeDepth(), 0);
        EXPECT_EQ(mxHostLiveArrays(), arrays_);
        EXPECT_EQ(mxHostLiveBlocks(), blocks_);
    }
    size_t arrays_ = 0;
    size_t blocks_ = 0;
};

// What the mexFunctions below saw, for the test to check afterwards.
struct Seen {
    size_t blocks = 0;
    size_t arrays = 0;
    int depth = 0;
    bool reachedEnd = false;
    const char* inner = nullptr;
    std::string innerText;
    mxArray* made = nullptr;
};
Seen g_seen;

void takesMemory(int, mxArray*[], int, const mxArray*[]) {
    unsigned char* p = static_cast<unsigned char*>(mxCalloc(100, 8));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 800; ++i) ASSERT_EQ(p[i], 0);
    ASSERT_NE(mxMalloc(16), nullptr);
    void* freed = mxMalloc(32);
    mxFree(freed);  // freed early: no double release at return
    g_seen.blocks = mxHostLiveBlocks();
    g_seen.depth = mxHostScopeDepth();
}

TEST_F(Calls, MemoryIsReleasedWhenTheCallReturns) {
    g_seen = Seen{};
    EXPECT_EQ(mexHostCall(takesMemory, 0, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(g_seen.depth, 1);
    EXPECT_EQ(g_seen.blocks, blocks_ + 2);
    // TearDown: back to the blocks from before.
}

TEST_F(Calls, CallocIsZeroFilledAndOverflowChecked) {
    // Dirty a block, free it, and take one of the same size zero-filled.
    unsigned char* d = static_cast<unsigned char*>(mxMalloc(256));
    std::memset(d, 0xAB, 256);
    mxFree(d);
    unsigned char* z = static_cast<unsigned char*>(mxCalloc(64, 4));
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(z[i], 0);
    EXPECT_EQ(mxCalloc(SIZE_MAX / 2, 3), nullptr);
    EXPECT_EQ(mxCalloc(SIZE_MAX, SIZE_MAX), nullptr);
    EXPECT_EQ(mxMalloc(SIZE_MAX), nullptr);
    mxFree(z);
    mxFree(nullptr);
}

TEST_F(Calls, MemoryOutsideAnyCallStaysUntilFreed) {
    void* p = mxCalloc(4, 4);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mexHostCall(takesMemory, 0, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(mxHostLiveBlocks(), blocks_ + 1);  // still there
    mxFree(p);
}

void outerWithInner(int, mxArray*[], int, const mxArray*[]) {
    void* mine = mxCalloc(1, 1);
    size_t before = mxHostLiveBlocks();
    g_seen.inner = mexHostCall(takesMemory, 0, nullptr, 0, nullptr);
    g_seen.reachedEnd = mxHostLiveBlocks() == before;  // inner's memory gone, mine kept
    static_cast<unsigned char*>(mine)[0] = 1;          // still valid
}

TEST_F(Calls, NestedCallsReleaseTheirOwnMemory) {
    g_seen = Seen{};
    EXPECT_EQ(mexHostCall(outerWithInner, 0, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(g_seen.inner, nullptr);
    EXPECT_EQ(g_seen.depth, 2);
    EXPECT_TRUE(g_seen.reachedEnd);
}

void raises(int, mxArray* plhs[], int, const mxArray*[]) {
    mxCalloc(10, 10);
    mxCreateDoubleMatrix(3, 3, mxREAL);
    plhs[0] = mxCreateDoubleScalar(1.0);
    char buf[256];  // the text lives in a frame that the error leaves
    std::snprintf(buf, sizeof buf, "%s failed with %d", "the call", 7);
    mexErrMsgTxt(buf);
    g_seen.reachedEnd = true;  // never runs
}

TEST_F(Calls, ErrorEndsTheCallAndReturnsItsText) {
    g_seen = Seen{};
    mxArray* plhs[1] = {nullptr};
    const char* msg = mexHostCall(raises, 1, plhs, 0, nullptr);
    ASSERT_NE(msg, nullptr);
    EXPECT_STREQ(msg, "the call failed with 7");
    EXPECT_FALSE(g_seen.reachedEnd);
    EXPECT_EQ(plhs[0], nullptr);  // the output made before the error is gone
    // TearDown: memory and arrays of the failed call released.
}

void raisesFromHostMemory(int, mxArray*[], int, const mxArray*[]) {
    char* text = static_cast<char*>(mxCalloc(32, 1));
    std::strcpy(text, "from host memory");
    mexErrMsgTxt(text);
}

TEST_F(Calls, ErrorTextSurvivesTheReleaseOfItsMemory) {
    const char* msg = mexHostCall(raisesFromHostMemory, 0, nullptr, 0, nullptr);
    ASSERT_NE(msg, nullptr);
    EXPECT_STREQ(msg, "from host memory");
}

void catchesInner(int, mxArray*[], int, const mxArray*[]) {
    mxArray* plhs[1] = {nullptr};
    const char* inner = mexHostCall(raises, 1, plhs, 0, nullptr);
    g_seen.innerText = inner != nullptr ? inner : "";
    g_seen.depth = mxHostScopeDepth();
    g_seen.made = mxCreateDoubleScalar(2.0);
}

void reRaisesInner(int, mxArray*[], int, const mxArray*[]) {
    const char* inner = mexHostCall(raisesFromHostMemory, 0, nullptr, 0, nullptr);
    mexErrMsgTxt(inner);  // the text of the last failed call, passed on
}

TEST_F(Calls, NestedErrorEndsOnlyTheInnermostCall) {
    g_seen = Seen{};
    mxArray* plhs[1] = {nullptr};
    EXPECT_EQ(mexHostCall(catchesInner, 0, plhs, 0, nullptr), nullptr);
    EXPECT_EQ(g_seen.innerText, "the call failed with 7");
    EXPECT_EQ(g_seen.depth, 1);
    EXPECT_EQ(plhs[0], nullptr);  // g_seen.made was a temporary: destroyed

    const char* msg = mexHostCall(reRaisesInner, 0, nullptr, 0, nullptr);
    ASSERT_NE(msg, nullptr);
    EXPECT_STREQ(msg, "from host memory");
}

TEST(CallsDeathTest, ErrorOutsideAnyCallAborts) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(mexErrMsgTxt("no call to end"), "no call to end");
}

// plhs ownership.

void makesOutputs(int nlhs, mxArray* plhs[], int, const mxArray*[]) {
    int n = nlhs > 1 ? nlhs : 1;
    for (int i = 0; i < n; ++i) plhs[i] = mxCreateDoubleScalar(i);
    // One more beyond the slots the caller takes.
    g_seen.made = mxCreateDoubleScalar(99.0);
    plhs[n] = g_seen.made;
    mxCreateString("a temporary");
}

TEST_F(Calls, OutputsInTheCallersSlotsPassToTheCaller) {
    for (int nlhs : {0, 1, 3}) {
        SCOPED_TRACE(nlhs);
        g_seen = Seen{};
        mxArray* plhs[4] = {nullptr, nullptr, nullptr, nullptr};
        ASSERT_EQ(mexHostCall(makesOutputs, nlhs, plhs, 0, nullptr), nullptr);
        int n = nlhs > 1 ? nlhs : 1;
        EXPECT_EQ(mxHostLiveArrays(), arrays_ + static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            ASSERT_NE(plhs[i], nullptr);
            EXPECT_EQ(mxGetScalar(plhs[i]), i);
            mxDestroyArray(plhs[i]);
        }
        // plhs[n] was beyond the caller's slots: destroyed (its slot is the
        // caller's business and is left as it was).
        EXPECT_EQ(plhs[n], g_seen.made);
    }
}

struct FakeSimStruct {
    int marker;
};

void engineCall(int, mxArray* plhs[], int, const mxArray*[]) {
    // plhs[1] is a SimStruct in an engine call: never taken for an array.
    static_cast<FakeSimStruct*>(static_cast<void*>(plhs[1]))->marker = 5;
    plhs[0] = mxCreateDoubleScalar(4.0);
    mxCreateDoubleScalar(0.0);
}

TEST_F(Calls, EngineCallLooksOnlyAtTheFirstSlot) {
    FakeSimStruct ss{0};
    mxArray* plhs[2] = {nullptr, static_cast<mxArray*>(static_cast<void*>(&ss))};
    ASSERT_EQ(mexHostCall(engineCall, -1, plhs, 0, nullptr), nullptr);
    EXPECT_EQ(ss.marker, 5);
    EXPECT_EQ(plhs[1], static_cast<mxArray*>(static_cast<void*>(&ss)));
    ASSERT_NE(plhs[0], nullptr);
    EXPECT_EQ(mxGetScalar(plhs[0]), 4.0);
    EXPECT_EQ(mxHostLiveArrays(), arrays_ + 1);
    mxDestroyArray(plhs[0]);
}

void returnsItsArgument(int, mxArray* plhs[], int, const mxArray* prhs[]) {
    plhs[0] = const_cast<mxArray*>(prhs[0]);
}

TEST_F(Calls, CallerArraysInSlotsAreLeftAlone) {
    mxArray* mine = mxCreateDoubleScalar(1.0);
    const mxArray* prhs[1] = {mine};
    mxArray* plhs[1] = {nullptr};
    ASSERT_EQ(mexHostCall(returnsItsArgument, 1, plhs, 1, prhs), nullptr);
    EXPECT_EQ(plhs[0], mine);
    EXPECT_EQ(mxGetScalar(mine), 1.0);
    EXPECT_EQ(mxHostLiveArrays(), arrays_ + 1);
    mxDestroyArray(mine);
}

void buildsACell(int, mxArray* plhs[], int, const mxArray*[]) {
    mxArray* c = mxCreateCellMatrix(1, 2);
    mxSetCell(c, 0, mxCreateString("kept"));
    mxArray* early = mxCreateDoubleScalar(1.0);
    mxDestroyArray(early);  // destroyed early: not again at return
    plhs[0] = c;
}

TEST_F(Calls, ElementsOfAnOutputPassWithIt) {
    mxArray* plhs[1] = {nullptr};
    ASSERT_EQ(mexHostCall(buildsACell, 1, plhs, 0, nullptr), nullptr);
    ASSERT_NE(plhs[0], nullptr);
    char buf[8];
    EXPECT_EQ(mxGetString(mxGetCell(plhs[0], 0), buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "kept");
    EXPECT_EQ(mxHostLiveArrays(), arrays_ + 2);
    mxDestroyArray(plhs[0]);
}

void nestedOutputs(int, mxArray* plhs[], int, const mxArray*[]) {
    mxArray* inner[2] = {nullptr, nullptr};  // makesOutputs writes one beyond
    ASSERT_EQ(mexHostCall(makesOutputs, 1, inner, 0, nullptr), nullptr);
    // The inner output now belongs to this call: a temporary here unless
    // passed on.
    g_seen.arrays = mxHostLiveArrays();
    plhs[0] = mxDuplicateArray(inner[0]);
}

TEST_F(Calls, InnerOutputsBelongToTheOuterCall) {
    g_seen = Seen{};
    mxArray* plhs[2] = {nullptr, nullptr};
    ASSERT_EQ(mexHostCall(nestedOutputs, 1, plhs, 0, nullptr), nullptr);
    EXPECT_EQ(g_seen.arrays, arrays_ + 1);  // only the inner output survived inside
    ASSERT_NE(plhs[0], nullptr);
    EXPECT_EQ(mxHostLiveArrays(), arrays_ + 1);  // inner[0] died with the outer call
    mxDestroyArray(plhs[0]);
}

}  // namespace
