// SPDX-License-Identifier: MIT
// The stop time of a run given none: the window's end when TIME_WINDOW is
// two finite real doubles, else 10.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/engine/stop_time.h"
#include "support/arrays.h"

namespace {

using vornalek::engine::defaultStop;
using vornalek::test::ArrayPool;

struct StopCase {
    std::string name;
    std::function<const mxArray*(ArrayPool&)> timeWindow;
    double time;
    bool windowEnd;
};

TEST(StopTime, IsTheWindowsEndElseTen) {
    const std::vector<StopCase> cases = {
        {"row",
         [](ArrayPool& p) {
             return p.row({1, 5});
         },
         5.0, true},
        {"column",
         [](ArrayPool& p) {
             return p.column({0, 2.5});
         },
         2.5, true},
        // The block refuses an end before the start; the run still stops there.
        {"reversed",
         [](ArrayPool& p) {
             return p.row({3, 1});
         },
         1.0, true},
        {"no parameter", [](ArrayPool&) { return nullptr; }, 10.0, false},
        {"one element", [](ArrayPool& p) { return p.scalar(4); }, 10.0, false},
        {"three elements",
         [](ArrayPool& p) {
             return p.row({0, 1, 2});
         },
         10.0, false},
        {"infinite end",
         [](ArrayPool& p) {
             return p.row({0, INFINITY});
         },
         10.0, false},
        {"NaN start",
         [](ArrayPool& p) {
             return p.row({NAN, 4});
         },
         10.0, false},
        {"text", [](ArrayPool& p) { return p.text("ab"); }, 10.0, false},
    };
    for (const StopCase& c : cases) {
        ArrayPool pool;
        const vornalek::engine::DefaultStop stop = defaultStop(c.timeWindow(pool));
        EXPECT_EQ(stop.time, c.time) << c.name;
        EXPECT_EQ(stop.windowEnd, c.windowEnd) << c.name;
    }
}

}  // namespace
