// SPDX-License-Identifier: MIT
// The writer's default thread count: the processors this process may use,
// as its affinity mask says, at most 16.
#include <gtest/gtest.h>

#include <sched.h>

#include <optional>

#include "block/text_pipeline.h"
#include "support/parallel_recording.h"

namespace {

using vornalek::test::ThreadSetting;

// The calling thread's affinity, put back when the object goes.
class AffinityScope {
public:
    AffinityScope() { ok_ = sched_getaffinity(0, sizeof saved_, &saved_) == 0; }
    ~AffinityScope() {
        if (ok_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    AffinityScope(const AffinityScope&) = delete;
    AffinityScope& operator=(const AffinityScope&) = delete;
    bool ok() const { return ok_; }
    // Keeps the first `count` processors of the saved mask.
    bool keep(int count) const {
        cpu_set_t set;
        CPU_ZERO(&set);
        int kept = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &set);
                ++kept;
            }
        }
        return kept == count && sched_setaffinity(0, sizeof set, &set) == 0;
    }
    int allowed() const { return CPU_COUNT(&saved_); }

private:
    cpu_set_t saved_{};
    bool ok_ = false;
};

TEST(ThreadCount, TheDefaultIsTheProcessorsOfTheAffinityMaskAtMostSixteen) {
    const ThreadSetting unset(std::nullopt);
    const AffinityScope affinity;
    ASSERT_TRUE(affinity.ok());
    for (int count = 1; count <= affinity.allowed() && count <= 18; ++count) {
        ASSERT_TRUE(affinity.keep(count)) << count;
        EXPECT_EQ(pipelineThreads(), count < 16 ? count : 16) << count << " processors allowed";
    }
}

TEST(ThreadCount, ACountInTheSettingWinsOverTheMask) {
    const ThreadSetting twelve(std::string("12"));
    const AffinityScope affinity;
    ASSERT_TRUE(affinity.ok());
    ASSERT_TRUE(affinity.keep(1));
    EXPECT_EQ(pipelineThreads(), 12);
}

}  // namespace
