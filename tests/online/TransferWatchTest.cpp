// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "online/TransferWatch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Verdict = TransferWatch::Verdict;

// What the transfer reports at one look: ms since it began, whether it is
// connected, bytes moved so far.
struct Look
{
    qint64 ms;
    bool connected;
    qint64 moved;
};

struct Course
{
    const char *name;
    std::vector<Look> looks;
    Verdict verdict;  // at the last look; every one before it is Running
};
void PrintTo(const Course &c, std::ostream *os) { *os << c.name; }

// Looks every 100 ms from `from` to `to`, moving `rate` bytes a second.
std::vector<Look> steady(qint64 from, qint64 to, qint64 startBytes, qint64 rate)
{
    std::vector<Look> looks;
    for (qint64 ms = from; ms <= to; ms += 100)
        looks.push_back({ms, true, startBytes + (ms - from) * rate / 1000});
    return looks;
}

std::vector<Look> operator+(std::vector<Look> a, const std::vector<Look> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TransferWatchTest : public ::testing::TestWithParam<Course>
{
};

// The installation's limits: 15 s to connect, 30 s of silence, 1,024 bytes
// a second over 30 s.
TEST_P(TransferWatchTest, EndsATransferOnlyWhenItStopsGettingAnywhere)
{
    TransferWatch watch{TransferLimits()};
    const std::vector<Look> &looks = GetParam().looks;
    for (size_t i = 0; i + 1 < looks.size(); ++i)
        ASSERT_EQ(watch.look(looks[i].ms, looks[i].connected, looks[i].moved), Verdict::Running) << "at " << looks[i].ms;
    const Look &last = looks.back();
    EXPECT_EQ(watch.look(last.ms, last.connected, last.moved), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, TransferWatchTest,
    ::testing::Values(
        Course{"ConnectingFor14Seconds", {{0, false, 0}, {14900, false, 0}}, Verdict::Running},
        Course{"NotConnectedAfter15Seconds", {{0, false, 0}, {14900, false, 0}, {15000, false, 0}},
               Verdict::ConnectTooLong},
        // The stall clock starts with the connection, not with the transfer.
        Course{"SilentFor29SecondsAfterALateConnection", {{0, false, 0}, {14000, true, 0}, {43900, true, 0}},
               Verdict::Running},
        Course{"SilentFor30SecondsAfterTenBytes",
               {{0, false, 0}, {100, true, 0}, {200, true, 10}, {30100, true, 10}}, Verdict::Stalled},
        Course{"SilentFor30SecondsAfterAFastStart",
               steady(0, 10000, 0, 100000) + std::vector<Look>{{20000, true, 1000000}, {40000, true, 1000000}},
               Verdict::Stalled},
        Course{"SteadyAt2KBForAMinute", steady(0, 60000, 0, 2048), Verdict::Running},
        // A few bytes every half second: never silent, never fast enough.
        Course{"TricklingForAMinute", steady(0, 29900, 0, 20) + std::vector<Look>{{30000, true, 600}},
               Verdict::TooSlow},
        Course{"FastThenSlowerThanTheLimitButNotForAWholeSpan",
               steady(0, 10000, 0, 100000) + steady(10100, 39000, 1000000, 100), Verdict::Running},
        Course{"FastThenSlowerThanTheLimitForAWholeSpan",
               steady(0, 10000, 0, 100000) + steady(10100, 39800, 1000000, 100), Verdict::TooSlow}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
