// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// Video formats, audio tracks, the contributor line, the cover hand-over and
// the summary of a whole row.
#include "GTestQt.h"
#include "database/CollectionRow.h"
#include "profile/AudioTracks.h"
#include "profile/ContributorLine.h"
#include "profile/CoverHandOver.h"
#include "profile/ProfileSummary.h"
#include "profile/ProfileTexts.h"
#include "profile/VideoFormats.h"

#include <gtest/gtest.h>

namespace {

// Checks how stored values turn into what the profile pane shows, using value types and free
// functions without a window or a database. Video flags, audio tracks, the contributor line and
// the cover hand-over are each tested alone. The last test then sends one filled row through
// summarizeProfile, which brings such pieces together into the texts of the pane. A recurring
// point is the difference between a column that is blank and one that holds 0.
struct VideoCase
{
    const char *name;
    bool lbx, pns, full, e169;
    VideoFormats shown;
    bool e169Enabled;
};

class VideoDisplay : public ::testing::TestWithParam<VideoCase> {};
TEST_P(VideoDisplay, SetsTheBoxesInOrderUnderTheRules)
{
    const VideoCase &c = GetParam();
    const VideoFormats v = VideoFormats::displayed(c.lbx, c.pns, c.full, c.e169);
    EXPECT_EQ(v, c.shown);
    // Whether the 16:9 box can be used follows from widescreen and is asked separately from
    // whether it is checked.
    EXPECT_EQ(v.enhanced16x9Enabled(), c.e169Enabled);
}
// The flags are applied one after the other, so of two that exclude each other the later wins: pan
// and scan with full frame ends as full frame alone. A stored 16:9 flag without widescreen stays
// checked but disabled, so the stored value is not lost on display.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoDisplay,
    ::testing::Values(VideoCase{"PanScanWithFullFrame", false, true, true, false, {false, false, true, false}, false},
                      VideoCase{"PanScanAlone", false, true, false, false, {false, true, false, false}, false},
                      VideoCase{"Enhanced16x9WithoutWidescreen", false, false, false, true,
                                {false, false, false, true}, false},
                      VideoCase{"WidescreenEnhanced", true, false, true, true, {true, false, true, true}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VideoFormats, ChangesFollowTheRules)
{
    VideoFormats v;
    v.setFullFrame(true);
    // Pan and scan and full frame exclude each other, so checking this one clears the full frame
    // set just before.
    v.setPanScan(true);
    EXPECT_TRUE(v.panScan);
    EXPECT_FALSE(v.fullFrame);
    v.setPanScan(false);
    EXPECT_FALSE(v.fullFrame);  // unchecking one does not check the other
    v.setWidescreen(true);
    v.setEnhanced16x9(true);
    v.setWidescreen(false);
    EXPECT_FALSE(v.enhanced16x9Enabled());
    EXPECT_TRUE(v.enhanced16x9);  // disabled, still checked
}

TEST(AudioTracks, ABlankLanguageEmptiesTheTrack)
{
    // Columns count tracks from 1 and the buffer from 0, so audioLang(1) ends up in tracks[0] and
    // audioLang(8) in tracks[7].
    CollectionRow row;
    row.setInteger(Col::audioLang(1), 1);
    row.setInteger(Col::audioComp(1), 3);
    row.setInteger(Col::audioChannels(1), 1);
    row.setInteger(Col::audioComp(2), 2);       // no language: the track is empty
    row.setInteger(Col::audioChannels(2), 2);
    row.setInteger(Col::audioLang(8), 6);
    row.setInteger(Col::audioLang(3), 0);
    row.setInteger(Col::audioComp(3), 1);       // language 0 is not blank
    const AudioTrackBuffer tracks = audioTracksOf(row);
    EXPECT_EQ(tracks[0], (AudioTrack{1, 3, 1}));
    // Track 2 has a compression and channels but no language, so both are dropped. Track 3 holds
    // language 0, which is a value, and keeps its compression.
    EXPECT_EQ(tracks[1], (AudioTrack{0, 0, 0}));
    EXPECT_EQ(tracks[2], (AudioTrack{0, 1, 0}));
    EXPECT_EQ(tracks[7], (AudioTrack{6, 0, 0}));
}

TEST(AudioTracks, CellsNameTheCodesAndLeaveZeroEmpty)
{
    EXPECT_EQ(audioTrackCells({1, 3, 1}), (std::array<QString, 3>{QStringLiteral("English"), QStringLiteral("DTS"),
                                                                 QStringLiteral("5.1")}));
    EXPECT_EQ(audioTrackCells({8, 2, 5}), (std::array<QString, 3>{QStringLiteral("Other"), QStringLiteral("PCM"),
                                                                 QStringLiteral("1")}));
    EXPECT_EQ(audioTrackCells({0, 0, 0}), (std::array<QString, 3>{}));
    // One past the highest codes used above, which are 8, 3 and 5. Codes without a name give empty
    // cells.
    EXPECT_EQ(audioTrackCells({9, 4, 6}), (std::array<QString, 3>{}));
    // The cells are independent: a language out of range empties its own cell while the
    // compression is still named.
    EXPECT_EQ(audioTrackCells({-1, 1, 0}), (std::array<QString, 3>{QString(), QStringLiteral("DD"), QString()}));
}

TEST(ContributorLine, ByLockState)
{
    const QString who = QStringLiteral("Quillmark");
    const QString link = QStringLiteral("www.example.com");
    ContributorLine line = contributorLine(ProfileLockState::Local, QString(), QString());
    EXPECT_EQ(line.text, QStringLiteral("Local"));
    EXPECT_TRUE(line.hint.isEmpty());
    // A local profile has no address, hence no hint and no link look.
    EXPECT_FALSE(line.linkLook());
    EXPECT_TRUE(line.contributionAllowed);

    line = contributorLine(ProfileLockState::Unlocked, who, link);
    EXPECT_EQ(line.text, who);
    EXPECT_EQ(line.hint, link);
    // The link look goes with the address: the same contributor without one, in the loop below, is
    // plain text.
    EXPECT_TRUE(line.linkLook());
    EXPECT_TRUE(line.contributionAllowed);

    // Locked and corrupted profiles are treated alike: the contributor is still named, but
    // contributing is not allowed.
    for (ProfileLockState s : {ProfileLockState::Locked, ProfileLockState::Corrupted}) {
        line = contributorLine(s, who, QString());
        EXPECT_EQ(line.text, who);
        EXPECT_FALSE(line.linkLook());
        EXPECT_FALSE(line.contributionAllowed);
    }
}

TEST(ContributorLine, AddressGetsHttpInFrontUnlessItHasAScheme)
{
    EXPECT_EQ(contributorAddress(QStringLiteral("www.example.com/me")), QUrl(QStringLiteral("http://www.example.com/me")));
    EXPECT_EQ(contributorAddress(QStringLiteral("http://example.com")), QUrl(QStringLiteral("http://example.com")));
    // QUrl lower-cases the scheme when it parses, so this shows that no second prefix was added,
    // not that the capitals were kept.
    EXPECT_EQ(contributorAddress(QStringLiteral("HTTPS://example.com")), QUrl(QStringLiteral("HTTPS://example.com")));
    // A prefix in capitals is a prefix all the same: no second one in front.
    EXPECT_EQ(contributorAddress(QStringLiteral("HTTP://Example.com/me")), QUrl(QStringLiteral("HTTP://Example.com/me")));
    // Anything else becomes a host name under http, never another scheme.
    EXPECT_EQ(contributorAddress(QStringLiteral("file:///etc/passwd")).scheme(), QStringLiteral("http"));
}

TEST(CoverHandOver, RequestsOnANewPrefixOrAForcedReload)
{
    CoverHandOver h;
    bool force = false;
    // Nothing has been handed over yet, so the first prefix counts as new. Repeating it does not
    // ask again.
    EXPECT_TRUE(h.handOver(QStringLiteral("/i/0001"), force));
    EXPECT_FALSE(h.handOver(QStringLiteral("/i/0001"), force));
    EXPECT_TRUE(h.handOver(QStringLiteral("/i/0002"), force));
    // The flag is passed by reference and consumed: it forces one request for an unchanged prefix
    // and comes back false, so the last call below is quiet again.
    force = true;
    EXPECT_TRUE(h.handOver(QStringLiteral("/i/0002"), force));
    EXPECT_FALSE(force);
    EXPECT_EQ(h.lastPrefix(), QStringLiteral("/i/0002"));
    EXPECT_FALSE(h.handOver(QStringLiteral("/i/0002"), force));
}

TEST(ProfileSummary, EveryTextOfTheInformationBlock)
{
    // Columns not set here stay blank, and the checks below cover those as well.
    CollectionRow row;
    row.setText(Col::UPC, QStringLiteral("0123456789"));
    row.setText(Col::NAME, QStringLiteral("Tom & Jerry"));
    row.setInteger(Col::RUNNING_TIME, 135);
    row.setInteger(Col::REGION, 7);
    row.setInteger(Col::MPAA_ID, 8);
    row.setInteger(Col::CASE_ID, 3);
    row.setInteger(Col::STUDIO_ID1, 2);
    row.setInteger(Col::STUDIO_ID2, 3);
    row.setInteger(Col::GENRE_ID1, 5);
    row.setInteger(Col::REVIEW_ID, 6);
    row.setDate(Col::DVD_RELEASE, QDate(2001, 3, 15));
    row.setText(Col::LOANED_TO_LAST, QStringLiteral("Sam"));
    // The due date lies a month before the time passed in below, and just the last borrower is
    // set, so the text speaks of a loan that is over and gives this date as the return.
    row.setDate(Col::LOANED_DUE, QDate(2026, 1, 2));
    // Plays the studio lookup: ids 2 and 3 become "S2" and "S3", which shows that both columns
    // went through the function and were joined in order.
    const auto studio = [](int id) { return QStringLiteral("S%1").arg(id); };
    // The director and the current time come in as arguments, so the result does not depend on the
    // credits table or on the day the test runs.
    const ProfileSummary s =
        summarizeProfile(row, studio, QStringLiteral("Maren Ostrova"), QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    EXPECT_EQ(s.title, QStringLiteral("Tom & Jerry"));
    // The ten digits are split after the fifth for display; the row keeps them unbroken.
    EXPECT_EQ(s.upc, QStringLiteral("01234-56789"));
    // 135 minutes are 2 hours and 15 minutes, and the plain count follows in brackets.
    EXPECT_EQ(s.runningTime, QStringLiteral("2:15 (135 min)"));
    EXPECT_EQ(s.region, QStringLiteral("0 - No region code"));
    EXPECT_EQ(s.mpaa, QStringLiteral("G"));
    EXPECT_EQ(s.caseType, QStringLiteral("Jewell"));
    EXPECT_EQ(s.studios, QStringLiteral("S2, S3"));
    EXPECT_EQ(s.genres, QStringLiteral("Classic"));
    // Blank columns differ by field: the missing year gives an empty text, while the missing
    // collection number below shows as "0".
    EXPECT_EQ(s.productionYear, QString());
    EXPECT_EQ(s.collectionNumber, QStringLiteral("0"));
    EXPECT_EQ(s.dvdRelease, ProfileTexts::shortDate(QDate(2001, 3, 15)));
    EXPECT_EQ(s.purchased, QString());
    EXPECT_EQ(s.director, QStringLiteral("Maren Ostrova"));
    EXPECT_EQ(s.review, 6);
    EXPECT_EQ(s.loan.longText, QStringLiteral("Last loaned to Sam, back ") + ProfileTexts::shortDate(QDate(2026, 1, 2)));
    EXPECT_EQ(s.lockState, ProfileLockState::Local);
    EXPECT_EQ(s.contributor.text, QStringLiteral("Local"));
}

} // namespace
