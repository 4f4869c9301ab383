// SPDX-License-Identifier: MIT
// Row count, row index and byte size of the capture buffer, at the edges of
// their rounding and of the 32-bit limit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "block/capture_buffer.h"
#include "block/recorder.h"

namespace {

struct RowCountCase {
    double tStart, tEnd, ts;
    bool ok;
    // Compared when ok is true; in the refused cases the 0 is a filler.
    int32_t rows;
};

// The count is the quotient plus 1.5, truncated: 2.5 gives 4.0 and so 4 rows, 3.33 gives 4.83 and
// so 4 rows. The limit applies to the sum before truncation, so 2147483647.5 still passes as
// 2147483647. The negative span gives -4 + 1.5 = -2.5, which is below one row.
TEST(CaptureRowCount, RoundsTheQuotientHalfUpAndAddsOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RowCountCase cases[] = {
        {0.0, 1.0, 0.25, true, 5},  // quotient 4
        {0.0, 1.0, 0.4, true, 4},   // quotient exactly 2.5
        {0.0, 1.0, 0.3, true, 4},   // quotient 3.33
        {0.125, 1.125, 0.25, true, 5},
        {0.0, 268435455.0, 1.0, true, 268435456},
        {0.0, 2147483646.0, 1.0, true, 2147483647},  // 2^31 - 0.5
        {0.0, 2147483647.0, 1.0, false, 0},          // 2^31 + 0.5
        {0.0, 1e300, 1e-300, false, 0},              // infinite quotient
        {0.0, 1.0, nan, false, 0},
        {1.0, 0.0, 0.25, false, 0},  // negative span: below one row
    };
    for (const RowCountCase& c : cases) {
        // No case expects -7, so a call that returns true without writing the count fails the
        // comparison.
        int32_t rows = -7;
        const bool ok = captureRowCount(c.tStart, c.tEnd, c.ts, &rows);
        EXPECT_EQ(ok, c.ok) << c.tStart << " " << c.tEnd << " " << c.ts;
        if (c.ok) {
            EXPECT_EQ(rows, c.rows) << c.tStart << " " << c.tEnd << " " << c.ts;
        }
    }
}

// Same rounding as the row count but without the added one: 0.19 / 0.4 + 0.5 is 0.975 and gives
// row 0, while 0.2 / 0.4 + 0.5 reaches 1. A sum of exactly 2^31 is refused, half below it is
// accepted.
TEST(CaptureRowIndex, RoundsHalfUpAndRefusesWhatIsNoIndex) {
    struct Case {
        double t, tStart, ts;
        bool ok;
        int32_t row;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.25, true, 0},
        {1.0, 0.0, 0.25, true, 4},
        {0.25, 0.125, 0.25, true, 1},  // quotient 0.5 exactly
        {0.2, 0.0, 0.4, true, 1},      // quotient 0.5
        {0.19, 0.0, 0.4, true, 0},
        {2147483647.0, 0.0, 1.0, true, 2147483647},  // index 2^31 - 0.5
        {2147483647.5, 0.0, 1.0, false, 0},          // index 2^31
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0, false, 0},
        {0.0, 1.0, 0.25, false, 0},  // before the start
    };
    for (const Case& c : cases) {
        int32_t row = -7;
        const bool ok = captureRowIndex(c.t, c.tStart, c.ts, &row);
        EXPECT_EQ(ok, c.ok) << c.t << " " << c.tStart << " " << c.ts;
        if (c.ok) {
            EXPECT_EQ(row, c.row) << c.t << " " << c.tStart << " " << c.ts;
        }
    }
}

// The limit is the largest int32_t, so 268435455 rows of 8 bytes pass with 2147483640. The case
// with two factors of 2147483647 needs a check that does not rely on the finished product, since
// 64 bits cannot hold it. A zero factor is refused too and does not count as a buffer of 0 bytes.
TEST(CaptureDataBytes, AcceptsUpTo2147483647Bytes) {
    struct Case {
        int32_t rows, channels, width;
        bool ok;
        size_t bytes;
    };
    const Case cases[] = {
        {5, 2, 8, true, 80},
        {268435455, 1, 8, true, 2147483640},
        {268435456, 1, 8, false, 0},  // 2^31 bytes
        {2147483647, 1, 1, true, 2147483647},
        {2147483647, 2, 1, false, 0},
        {2147483647, 2147483647, 8, false, 0},  // product beyond 2^64
        {0, 1, 8, false, 0},
        {1, 0, 8, false, 0},
        {1, 1, 0, false, 0},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a true result with the size left unwritten is caught.
        size_t bytes = 7;
        const bool ok = captureDataBytes(c.rows, c.channels, c.width, &bytes);
        EXPECT_EQ(ok, c.ok) << c.rows << " x " << c.channels << " x " << c.width;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.rows << " x " << c.channels << " x " << c.width;
        }
    }
}

TEST(CaptureElementWidth, FollowsTheOutputTypeTable) {
    // The position is the type id, so the order here has to follow the ids from 0 to 8. An id on
    // either side has width 0, which captureDataBytes refuses.
    const int32_t widths[] = {8, 4, 1, 1, 2, 2, 4, 4, 1};
    for (int32_t id = 0; id <= 8; ++id) EXPECT_EQ(elementWidth(id), widths[id]) << id;
    EXPECT_EQ(elementWidth(-1), 0);
    EXPECT_EQ(elementWidth(9), 0);
}

}  // namespace
