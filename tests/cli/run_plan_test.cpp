// SPDX-License-Identifier: MIT
// The run's planning step in-process, with no module loaded: the stop time
// and where it came from, the tunings never applied, the order of the
// command line's checks, and the picture of a run from the planned arrays.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/cli/run_plan.h"
#include "host/cli/usage_error.h"

namespace vornalek::cli {
namespace {

// A module that does not exist: planning never loads it.
constexpr const char* kNoModule = "/nonexistent/vornalek.mexa64";

RunCommandOptions options(const std::string& window, const std::vector<std::string>& tunes = {}) {
    RunCommandOptions run;
    run.module = kNoModule;
    run.params = {"2", window, "0.5", "'a.txt'", "'%x '", "3"};
    run.tunes = tunes;
    return run;
}

std::string usageMessage(const RunCommandOptions& run) {
    std::ostringstream notices;
    try {
        planRun(run, notices);
    } catch (const UsageError& e) {
        return e.what();
    }
    return "";
}

TEST(RunPlan, StopsAtTheGivenStopElseTheWindowsEndElseTen) {
    struct Case {
        std::string window, stop;
        double time;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"[1 5]", "", 5.0, "the stop time is the window's end"},
        {"[1 5]", "3", 3.0, ""},
        {"[0 Inf]", "", 10.0, "the stop time is the default 10"},
        {"'ab'", "", 10.0, "the stop time is the default 10"},
        {"[0 1 2]", "7/2", 3.5, ""},
    };
    for (const Case& c : cases) {
        RunCommandOptions run = options(c.window);
        run.stop = c.stop;
        std::ostringstream notices;
        const RunPlan plan = planRun(run, notices);
        EXPECT_EQ(plan.settings.stop, c.time) << c.window << " " << c.stop;
        EXPECT_EQ(plan.stopSource, c.source) << c.window << " " << c.stop;
        EXPECT_EQ(notices.str(), "");
        EXPECT_EQ(plan.module, kNoModule);
    }
}

TEST(RunPlan, TellsATuningAfterTheStopAndKeepsEveryTuning) {
    std::ostringstream notices;
    const RunPlan plan = planRun(options("[0 5]", {"2:3='b.txt'", "20:3='c.txt'"}), notices);
    EXPECT_EQ(notices.str(),
              "vornalek-sim: warning: --tune \"20:3='c.txt'\" at t = 20 comes after the stop time "
              "5 and is never applied\n");
    ASSERT_EQ(plan.settings.tunings.size(), 2u);
    EXPECT_EQ(plan.settings.tunings[1].time, 20.0);
    EXPECT_EQ(plan.settings.tunings[1].index, 3u);
    EXPECT_EQ(plan.settings.tunings[1].value, plan.tunes[1].value.get());
}

TEST(RunPlan, ChecksTheTuningsBeforeTheStartWhenThereIsAPicture) {
    RunCommandOptions run = options("[0 5]", {"bad"});
    run.start = "x";
    EXPECT_EQ(usageMessage(run), "--start \"x\": at column 1: expected a value, not 'x'");
    run.picture = "p.png";
    EXPECT_EQ(usageMessage(run), "--tune \"bad\": expected TIME:INDEX=LITERAL");
    // The picture's kind comes first of all.
    run.picture = "p.gif";
    EXPECT_EQ(usageMessage(run),
              "the picture's name p.gif ends in neither .png nor .svg, the kinds of picture drawn");
}

TEST(RunPlan, ThePictureOfARunTakesTheTuningsUpToTheStop) {
    std::ostringstream notices;
    RunPlan plan = planRun(options("[1 5]", {"2:3='b.txt'", "20:3='c.txt'", "3:2=0.25"}), notices);
    plan.picture = "p.svg";
    // The type the run's block declared: OUTPUT_TYPE 3 is int8, type id 2.
    plan.outputType = 2;
    const PlotRequest request = plotRequestOfRun(plan);
    EXPECT_EQ(request.picture, "p.svg");
    EXPECT_EQ(request.dataFile, "b.txt");
    EXPECT_EQ(request.start, 1.0);
    EXPECT_EQ(request.ts, 0.25);
    // '%x ' writes the integers of OUTPUT_TYPE 3 (int8) as hexadecimals.
    ASSERT_TRUE(request.form.has_value());
    EXPECT_EQ(request.form->letter, 'x');
    EXPECT_EQ(request.typeId, std::optional<std::int32_t>(2));
    // The block writes double data with its default format, not with %x.
    plan.outputType = 0;
    EXPECT_FALSE(plotRequestOfRun(plan).form.has_value());
}

}  // namespace
}  // namespace vornalek::cli
