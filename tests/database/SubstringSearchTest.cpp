// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "database/SubstringSearch.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace {

// Checks SubstringSearch::find against std::string_view::find as the reference. A miss is reported
// as the text's size, so the helper turns npos into that size and both results compare directly.
// One test sweeps generated texts, needles and start positions, and the other fixes the behaviour
// at the end of a text.
size_t expected(const std::string &text, size_t from, const std::string &needle)
{
    const size_t at = std::string_view(text).find(needle, from);
    return at == std::string_view::npos ? text.size() : at;
}

// Texts of a small alphabet and every length around the 16-byte blocks, so
// hits fall at block edges, across them and in the tail.
TEST(SubstringSearchTest, FindsWhatAPlainSearchFindsAtEveryPosition)
{
    // The fixed seed draws the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // The length 7 keeps the NUL and the bytes after it; without it the string would end after AB.
    const std::string alphabet("AB\0C\xC3\xA9 ", 7);
    const auto text = [&](size_t length) {
        std::string t;
        for (size_t i = 0; i < length; ++i)
            t += alphabet[random() % alphabet.size()];
        return t;
    };
    for (size_t length = 0; length <= 70; ++length) {
        const std::string haystack = text(length);
        for (size_t needleLength = 1; needleLength <= 5; ++needleLength) {
            for (int n = 0; n < 6; ++n) {
                const std::string needle = text(needleLength);
                // The start equal to length is included: nothing is left there, so the length
                // itself is expected.
                for (size_t from = 0; from <= length; ++from)
                    ASSERT_EQ(SubstringSearch::find(haystack.data(), haystack.size(), from, needle.data(), needle.size()),
                              expected(haystack, from, needle))
                        << "text " << haystack << " needle " << needle << " from " << from;
            }
        }
    }
}

TEST(SubstringSearchTest, ANeedleLongerThanTheRestIsNotFound)
{
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // From 24 just Y and Z remain, so three letters can't fit and the result is 26.
    EXPECT_EQ(SubstringSearch::find(text.data(), text.size(), 24, "YZA", 3), text.size());
    EXPECT_EQ(SubstringSearch::find(text.data(), text.size(), 23, "XYZ", 3), 23u);
    // The size given is 0, so the A in memory must not be found.
    EXPECT_EQ(SubstringSearch::find(text.data(), 0, 0, "A", 1), 0u);
}

} // namespace
