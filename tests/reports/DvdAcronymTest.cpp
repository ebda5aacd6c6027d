// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "base/Seam.h"
#include "reports/DvdAcronym.h"

#include <QRegularExpression>
#include <QSet>
#include <deque>
#include <gtest/gtest.h>

namespace {

// Answers each draw from a queue and records the bound it was asked for.
class ScriptedRandom final : public IRandom
{
public:
    // Takes the queue by value and moves it in, so each test can pass a plain list of answers in
    // the order of the draws.
    explicit ScriptedRandom(std::deque<int> answers) : m_answers(std::move(answers)) {}
    // Ignored, so that seeding cannot disturb the scripted answers.
    void seed(quint32) override {}
    // The bound is recorded before the queue is looked at, so even a surplus draw shows up in
    // bounds. Such a draw fails the test but still returns 0, a valid index for a list that is not
    // empty, and the code under test can run to its end. An answer is not checked against its
    // bound; the tests compare the bounds themselves.
    int below(int bound) override
    {
        bounds.push_back(bound);
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected draw below " << bound;
            return 0;
        }
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    std::vector<int> bounds;

private:
    std::deque<int> m_answers;
};

using namespace DvdAcronym;

TEST(DvdAcronymTest, ListsHoldEveryEntryOnceWithTheRightInitials)
{
    ASSERT_EQ(leadInPhrases().size(), 11);
    ASSERT_EQ(firstWords().size(), 12);
    ASSERT_EQ(secondWords().size(), 15);
    ASSERT_EQ(thirdWords().size(), 15);
    // 12 x 15 x 15 distinct expansions.
    for (const QStringList *list : {&leadInPhrases(), &firstWords(), &secondWords(), &thirdWords()})
        EXPECT_EQ(QSet<QString>(list->begin(), list->end()).size(), list->size());
    // No word may hold a blank, because the later tests take an expansion apart at its blanks and
    // expect exactly three words.
    const auto initials = [](const QStringList &words, QChar letter) {
        for (const QString &w : words) {
            EXPECT_TRUE(w.startsWith(letter)) << w.toStdString();
            EXPECT_FALSE(w.contains(QLatin1Char(' '))) << w.toStdString();
        }
    };
    initials(firstWords(), QLatin1Char('D'));
    initials(secondWords(), QLatin1Char('V'));
    initials(thirdWords(), QLatin1Char('D'));
    // Exactly three phrases end with a blank.
    QList<int> trailing;
    for (int i = 0; i < leadInPhrases().size(); ++i)
        if (leadInPhrases().at(i).endsWith(QLatin1Char(' ')))
            trailing << i;
    // A phrase with its own trailing blank gives two blanks before DVD, as the joining text starts
    // with one too. The other phrases give a single blank.
    EXPECT_EQ(trailing, (QList<int>{0, 5, 10}));
    // The spelling is pinned as it stands, so correcting the word in the list fails here.
    EXPECT_EQ(thirdWords().at(3), QStringLiteral("Derivitive"));
    EXPECT_EQ(secondWords().at(9), QStringLiteral("Volvo-drivin"));
}

// One scripted message: the four indexes in the order they are drawn, and the exact text they must
// give.
struct Draw
{
    std::deque<int> picks;   // phrase, first, second, third
    const char *message;
};

class DvdStandsForCases : public ::testing::TestWithParam<Draw>
{
};

// For picks 5, 7, 9, 10 the message takes phrase 5, then the words at 7, 9 and 10 of their own
// lists. Comparing the bounds as well fixes the order and the number of draws, which the text
// alone would not show.
TEST_P(DvdStandsForCases, BuildsTheMessageFromFourIndependentDraws)
{
    ScriptedRandom random(GetParam().picks);
    EXPECT_EQ(message(random), QString::fromUtf8(GetParam().message));
    // Each pick is asked over its whole list, so every combination can come up.
    EXPECT_EQ(random.bounds, (std::vector<int>{11, 12, 15, 15}));
}

// The rows cover both ends of the word lists: index 0 in each, and 11, 14 and 14 as the last of
// 12, 15 and 15. Phrases 0, 5 and 10 are the ones with a double blank before DVD.
INSTANTIATE_TEST_SUITE_P(
    Picks, DvdStandsForCases,
    ::testing::Values(
        Draw{{0, 0, 0, 0}, "Haven't you heard?  DVD stands for \"Digital Versatile Disc\""},
        Draw{{1, 11, 14, 14}, "The Hollywood execs swear DVD stands for \"Double Vroomy Dirt\""},
        Draw{{5, 7, 9, 10}, "Are you dumb or sumptin?  DVD stands for \"Darlin' Volvo-drivin Dial-tone\""},
        Draw{{7, 3, 7, 3},
             "With all them confusin' standerds out dar, it shure is nice to know that DVD stands for "
             "\"Dental Velociraptor Derivitive\""},
        Draw{{10, 8, 10, 7}, "OK, OK, One last time!  DVD stands for \"Dastardly Vapid Dominatrix\""}));

// The acronym on its own makes three draws and none for a phrase, so the first bound is 12 and not
// 11.
TEST(DvdAcronymTest, AcronymDrawsFirstSecondThird)
{
    ScriptedRandom random({4, 6, 12});
    EXPECT_EQ(MakeDvdAcronym(random), QStringLiteral("Dormant Vociferous Damnation"));
    EXPECT_EQ(random.bounds, (std::vector<int>{12, 15, 15}));
}

// The shape every message has, whatever was drawn.
void expectWellFormed(const QString &text)
{
    const QString marker = QStringLiteral(" DVD stands for ");
    ASSERT_EQ(text.count(marker), 1) << text.toStdString();
    // Everything before the marker is the phrase, including a trailing blank of its own; without
    // that blank the lookup in the list would fail.
    const QString phrase = text.left(text.indexOf(marker));
    EXPECT_TRUE(leadInPhrases().contains(phrase)) << text.toStdString();
    const QString expansion = text.mid(text.indexOf(marker) + marker.size());
    // Three words inside quotes, parted by single blanks. The groups allow no blank, so each
    // captures one whole word to look up in its list.
    static const QRegularExpression shape(QStringLiteral("^\"(D\\S*) (V\\S*) (D\\S*)\"$"));
    const QRegularExpressionMatch m = shape.match(expansion);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_TRUE(firstWords().contains(m.captured(1)));
    EXPECT_TRUE(secondWords().contains(m.captured(2)));
    EXPECT_TRUE(thirdWords().contains(m.captured(3)));
    EXPECT_TRUE(text.endsWith(QLatin1Char('"')));
    // A double blank must appear exactly when the phrase brings its own, so a missing blank fails
    // as well as a surplus one.
    EXPECT_EQ(text.contains(QStringLiteral("  DVD")), phrase.endsWith(QLatin1Char(' '))) << text.toStdString();
}

TEST(DvdAcronymTest, SeededDrawsThroughTheSeamAreWellFormedAndReachEveryEntry)
{
    QSet<QString> phrases, firsts, seconds, thirds;
    // The four sets are shared by all seeds: 4 x 400 messages together have to reach every entry,
    // not each seed alone.
    for (quint32 seed : {1u, 2u, 20261221u, 0xdeadbeefu}) {
        Seam::random().seed(seed);
        QStringList run;
        for (int i = 0; i < 400; ++i) {
            const QString text = message();
            expectWellFormed(text);
            run << text;
            const qsizetype at = text.indexOf(QStringLiteral(" DVD stands for "));
            phrases << text.left(at);
            // The marker has 16 characters and the opening quote is one more, hence 17; chopped(1)
            // drops the closing quote. What remains is three words parted by blanks.
            const QStringList words = text.mid(at + 17).chopped(1).split(QLatin1Char(' '));
            // value() gives an empty string for a missing word where at() would assert, so a
            // malformed message ends as a failed check.
            firsts << words.value(0);
            seconds << words.value(1);
            thirds << words.value(2);
        }
        // The same seed gives the same messages: nothing but the generator decides.
        Seam::random().seed(seed);
        // Reseeding must replay the whole run in order; a draw taken from another source, or one
        // more or fewer in a message, would shift the texts.
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(message(), run.at(i)) << "seed " << seed << " draw " << i;
    }
    EXPECT_EQ(phrases.size(), 11);
    EXPECT_EQ(firsts.size(), 12);
    EXPECT_EQ(seconds.size(), 15);
    EXPECT_EQ(thirds.size(), 15);
}

} // namespace
