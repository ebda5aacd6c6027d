// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "online/SuggestedNumber.h"
#include "profile/AddDvdRules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the number suggested for the next DVD against a table of owned and already chosen
// numbers. The expected values fit a walk that starts at 1, goes up by one for each owned number
// not above it, passes over chosen ones and stops at the first gap. With nothing chosen, the
// result must also agree with AddDvdRules.
struct Walk
{
    const char *name;
    std::vector<int> owned;   // ascending, blank as 0
    std::vector<int> chosen;  // the add list's "Num" column, empty as 0
    int expected;
};
void PrintTo(const Walk &w, std::ostream *os) { *os << w.name; }

class SuggestedNumberTest : public ::testing::TestWithParam<Walk>
{
};

TEST_P(SuggestedNumberTest, WalksTheOwnedNumbersPassingOverTheChosenOnes)
{
    EXPECT_EQ(SuggestedCollectionNumber(GetParam().owned, GetParam().chosen), GetParam().expected);
}

TEST_P(SuggestedNumberTest, WithNothingChosenItIsTheNumberProposedForOneDvd)
{
    // The single-DVD rule takes no chosen numbers, so the two can be compared only where that list
    // is empty.
    if (!GetParam().chosen.empty())
        GTEST_SKIP() << "numbers are chosen on the add list";
    EXPECT_EQ(SuggestedCollectionNumber(GetParam().owned, {}), AddDvdRules::NextCollectionNumber(GetParam().owned));
}

// Owned {1, 3, 6} with chosen {2, 4}: 1 leads to 2, which is chosen, so 3; 3 leads to 4, also
// chosen, so 5; 6 is higher, and 5 stays. Blanks and repeats move the walk as well, which is why
// {0, 1, 2} gives 4 and not 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestedNumberTest,
    ::testing::Values(Walk{"GapIsTaken", {1, 2, 4}, {}, 3},
                      Walk{"GapChosenOnTheListGoesPastTheNextOwned", {1, 2, 4}, {3}, 5},
                      Walk{"ZeroAdvancesLikeANumber", {0, 1, 2}, {}, 4},
                      Walk{"EmptyCollection", {}, {}, 1},
                      Walk{"EmptyCollectionPassesOverChosen", {}, {1, 2}, 3},
                      Walk{"EmptyCellsReadZeroAndChangeNothing", {1, 2, 4}, {0, 0}, 3},
                      Walk{"RepeatedNumbersAdvance", {1, 1, 2}, {}, 4},
                      Walk{"BlankAndOne", {0, 1}, {}, 3},
                      Walk{"NoGapGivesOnePastTheHighest", {1, 2, 3}, {}, 4},
                      Walk{"ChosenBeforeTheFirstOwned", {2, 3}, {1}, 4},
                      Walk{"SeveralChosenInsideAGap", {5}, {1, 2}, 3},
                      Walk{"ChosenAboveTheHighestOwned", {1, 2}, {3, 4}, 5},
                      Walk{"GapFilledByChosenThenAnotherGap", {1, 3, 6}, {2, 4}, 5}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
