/*
 * Checks the texts a grade column shows for its numbers; the rate is worked out from the first
 * two, so five values give six texts.
 */
#include "player/GradeDialog.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using Column = std::array<std::string, GradeDialog::kRowCount>;

TEST(GradeDialog, AColumnShowsCountsRateAndRecordsWithEmptyFormsBelowOne) {
    struct Case {
        GradeDialog::GradeValues values;
        Column texts;
    };
    // For example, 1 win in 3 games gives 33.3%, and 3725 seconds are 1 hour, 2 minutes and 5
    // seconds, shown as 01:02:05.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, {"--", "--", "0.0%", "--", "-:-", "--"}},
        {{3, 0, 0, 0, 0}, {"3", "--", "0.0%", "--", "-:-", "--"}},
        {{3, 1, 87, 75, 6420}, {"3", "1", "33.3%", "87", "01:15", "6420"}},
        {{8, 8, 1, 3725, 1}, {"8", "8", "100.0%", "1", "01:02:05", "1"}},
        {{3, 2, 0, 59, 0}, {"3", "2", "66.7%", "--", "00:59", "--"}},
        {{-4, -1, -7, -3, -2}, {"--", "--", "0.0%", "--", "-:-", "--"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + " games, " + c.texts[1] + " wins");
        EXPECT_EQ(GradeDialog::formatColumn(c.values), c.texts);
    }
}

}  // namespace
