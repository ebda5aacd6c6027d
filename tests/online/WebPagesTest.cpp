// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "online/WebPages.h"

#include <gtest/gtest.h>

namespace {

// Checks the text and address built for a movie search from a title and a year, and the fixed
// pages below the maker's site. Each case runs one title through both search functions, so the
// readable text and its encoded form are pinned side by side.
struct SearchCase
{
    const char *title;
    int year;
    const char *text;     // the search text as the rule gives it
    const char *address;  // what the browser is handed
};

class MovieSearchTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(MovieSearchTest, BuildsTheTitleSearch)
{
    const SearchCase &c = GetParam();
    EXPECT_EQ(WebPages::movieSearchText(QString::fromUtf8(c.title), c.year), QString::fromUtf8(c.text));
    const QUrl url = WebPages::movieSearchAddress(QStringLiteral("http://movies.example/"), QString::fromUtf8(c.title), c.year);
    EXPECT_TRUE(url.isValid());
    // Compares the encoded form, because a decoded one could hide which characters were escaped.
    EXPECT_EQ(QString::fromLatin1(url.toEncoded()), QString::fromLatin1(c.address));
}

// The edition suffix is dropped only at the very end and in this exact case: with "Extras" after
// it, or in lower case, it stays. Year 0 adds no year. A plus inside the title becomes %2B, while
// the one joining the year stays a bare plus.
INSTANTIATE_TEST_SUITE_P(
    Titles, MovieSearchTest,
    ::testing::Values(
        SearchCase{"Alien: Collector's Edition", 1999, "Alien+(1999)", "http://movies.example/Title?Alien+(1999)"},
        SearchCase{"Alien: Collector's Edition Extras", 1979, "Alien: Collector's Edition Extras+(1979)",
                   "http://movies.example/Title?Alien%3A%20Collector%27s%20Edition%20Extras+(1979)"},
        SearchCase{"Heat", 0, "Heat", "http://movies.example/Title?Heat"},
        SearchCase{"Alien: collector's edition", 0, "Alien: collector's edition",
                   "http://movies.example/Title?Alien%3A%20collector%27s%20edition"},
        SearchCase{"Tom & Jerry #2 + 1", 2001, "Tom & Jerry #2 + 1+(2001)",
                   "http://movies.example/Title?Tom%20%26%20Jerry%20%232%20%2B%201+(2001)"},
        SearchCase{"Am\xc3\xa9lie", 2001, "Am\xc3\xa9lie+(2001)", "http://movies.example/Title?Am%C3%A9lie+(2001)"}));

TEST(WebPagesTest, TheMakersPagesHangOffItsSiteAddress)
{
    const QString site = QStringLiteral("http://maker.example/");
    EXPECT_EQ(WebPages::makerMainSite(site), QUrl(site));
    EXPECT_EQ(WebPages::movaraPage(site), QUrl(QStringLiteral("http://maker.example/movara/index.shtml")));
    EXPECT_EQ(WebPages::bugOrEnhancementPage(site), QUrl(QStringLiteral("http://maker.example/movara/beta/request.shtml")));
}

} // namespace
