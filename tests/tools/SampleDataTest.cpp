// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "GTestQt.h"
#include "SampleProfiles.h"
#include "ToolRun.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "formats/ImageBundle.h"
#include "online/ContributionRules.h"
#include "profile/ProfileLock.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the built-in sample profiles at three levels: their content, the refusal of broken data,
// and the provision command that loads them. The content test walks over the parsed profiles and
// demands the fields that each must fill. The refusal cases take the same built-in document, spoil
// one field of its second profile and look at the error that read() throws. The last test runs the
// command on an empty catalogue and then again on the filled one, where it has to fail.
TEST(SampleDataTest, TheBuiltInSetHoldsAtLeastFortyFullProfilesTheServiceWouldTake)
{
    const std::vector<ProfileContent> profiles = SampleProfiles::read(SampleProfiles::builtIn());
    EXPECT_GE(profiles.size(), 40u);
    QSet<QString> titles;
    // Indexed directly by the rating number, so a sample's MPAA_ID has to lie between 0 and 7.
    bool rated[8] = {};
    for (const ProfileContent &p : profiles) {
        const QString upc = p.row.upc();
        EXPECT_EQ(upc.size(), 10) << upc.toStdString();
        EXPECT_TRUE(ContributionRules::errors(p.row).isEmpty()) << upc.toStdString();
        EXPECT_FALSE(p.row.text(Col::OVERVIEW).isEmpty()) << upc.toStdString();
        EXPECT_GT(p.row.integer(Col::RUNNING_TIME), 0);
        EXPECT_TRUE(p.row.date(Col::DVD_RELEASE).isValid());
        EXPECT_NE(p.row.integer(Col::GENRE_ID1), 0);
        EXPECT_NE(p.row.integer(Col::audioLang(1)), 0);
        EXPECT_FALSE(p.studios[0].isEmpty());
        EXPECT_FALSE(p.director.last.isEmpty());
        EXPECT_GE(p.actors.size(), 3u);
        EXPECT_EQ(ProfileLock::stateOf(p.row), ProfileLockState::Locked);
        titles.insert(p.row.name());
        rated[p.row.integer(Col::MPAA_ID)] = true;
    }
    // The set drops duplicates, so the sizes agree only when no two profiles share a title.
    EXPECT_EQ(titles.size(), qsizetype(profiles.size()));
    // Some titles the default adult rules leave out of the online list.
    EXPECT_TRUE(rated[5] && rated[7]);
}

// One way to spoil a profile: the field to replace, its new value and a part of the message
// expected. The name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct BadSample
{
    const char *name;
    const char *field;
    QJsonValue value;
    const char *error;
};

class BadSampleTest : public ::testing::TestWithParam<BadSample>
{
};

TEST_P(BadSampleTest, IsRefusedNamingTheProfileAndTheField)
{
    QJsonObject doc = QJsonDocument::fromJson(SampleProfiles::builtIn()).object();
    QJsonArray profiles = doc.value(QStringLiteral("profiles")).toArray();
    QJsonObject second = profiles[1].toObject();
    second.insert(QString::fromUtf8(GetParam().field), GetParam().value);
    // Qt's JSON values are copies, so the changed profile goes back into the array and the array
    // back into the document; otherwise read() would get the unspoilt data.
    profiles[1] = second;
    doc.insert(QStringLiteral("profiles"), profiles);
    try {
        SampleProfiles::read(QJsonDocument(doc).toJson());
        ADD_FAILURE() << "not refused";
    } catch (const MovaraError &e) {
        // The message counts profiles from 1, so array index 1 is profile 2.
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Sample profile 2 "))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(GetParam().error))) << e.text().toStdString();
    }
}

// The title is one character over the limit of 40. The path-like UPC has the usual 10 characters,
// so its length alone does not give it away. The repeated UPC relies on another profile of the set
// already having 0846200101.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSampleTest,
    ::testing::Values(BadSample{"UnknownGenre", "genres", QJsonArray{QStringLiteral("Musical")}, "\"Musical\" is none of"},
                      BadSample{"TitleTooLong", "title", QString(41, QLatin1Char('x')), "longer than 40 characters"},
                      BadSample{"UnknownFormat", "formats", QJsonArray{QStringLiteral("IMAX")}, "no column FRMT_"},
                      BadSample{"BadDate", "release", QStringLiteral("15/3/2000"), "a date (YYYY-MM-DD)"},
                      BadSample{"PathLikeUpc", "upc", QStringLiteral("../0846200"), "no plain file name"},
                      BadSample{"SameUpcTwice", "upc", QStringLiteral("0846200101"), "is there twice"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SampleDataTest, ProvisionSampleFillsAnEmptyCatalogueWithProfilesAndCoversOnce)
{
    CatalogueFixture db;
    ToolRun r = runTool({QStringLiteral("provision"), QStringLiteral("--sample")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const size_t expected = SampleProfiles::read(SampleProfiles::builtIn()).size();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sample: %1 DVD profiles").arg(expected))) << r.out.toStdString();
    // The tool run changed the catalogue from outside this fixture, so it is opened anew before
    // counting.
    db.reopen();
    EXPECT_EQ(size_t(db.dataMod().collectionCount()), expected);
    const QString images = db.home().folders().images;
    // QFileInfo gives size 0 for a missing file, so this also fails when no cover was written.
    EXPECT_GT(QFileInfo(frontCoverPath(images, QStringLiteral("0846200101"))).size(), 20000);
    EXPECT_GT(QFileInfo(backCoverPath(images, QStringLiteral("0846200144"))).size(), 20000);
    EXPECT_EQ(db.dataMod().creditsOf(QStringLiteral("0846200101")).size(), 4u);

    r = runTool({QStringLiteral("provision"), QStringLiteral("--sample")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("already holds %1 DVD profiles").arg(expected))) << r.err.toStdString();
}

} // namespace
