// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CatalogueFixture.h"
#include "FieldStreamBuilder.h"
#include "GTestQt.h"
#include "ServiceFixtures.h"
#include "ToolRun.h"
#include "database/TDataMod.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the publish-service and accept-contributions commands as a user would and checks their exit
// codes, their output and what they leave behind. Each test starts with a catalogue of one title,
// put in by SetUp, and a temporary folder for the service output and the mail. The commands work
// on the catalogue themselves, so a test calls db.reopen() before it reads what a run has changed.
// Exit code 1 stands for a command that failed and 2 for wrong usage.
class ServiceCommandsTest : public ::testing::Test
{
protected:
    CatalogueFixture db;
    QTemporaryDir work;
    // Members are initialised in the order they are declared, so work has to stay above the two
    // paths made from it.
    QString out = work.filePath(QStringLiteral("service"));
    QString maildir = work.filePath(QStringLiteral("Maildir"));

    void SetUp() override
    {
        CollectionRow row = CatalogueFixture::title(QStringLiteral("0123456789"), QStringLiteral("Old Title"), 2001);
        row.setBoolean(Col::FRMT_LBX, true);
        db.dataMod().insertCollection(row);
    }
};

TEST_F(ServiceCommandsTest, PublishServiceSaysWhatItWroteAndRefusesWrongUsage)
{
    ToolRun r = runTool({QStringLiteral("publish-service"), out, QStringLiteral("--base-url"),
                         QStringLiteral("http://127.0.0.1:8000/current/")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The row from SetUp has no stamp yet, so the first publication reports stamping it.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("published version 000001: 1 profiles (1 written), 0 image bundles (0 written)\n"
                                                "stamped 1 profiles that had no stamp\n")))
        << r.out.toStdString();
    // The tool prints the path with the platform's own separators, so the expected text is
    // converted too.
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("current: ") + QDir::toNativeSeparators(out + QStringLiteral("/current")) + u'\n'));
    // Nothing changed since the first run, so no profile is written again. Keeping one version
    // leaves room only for the new one, and 000001 goes.
    r = runTool({QStringLiteral("publish-service"), out, QStringLiteral("--keep"), QStringLiteral("1")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("(0 written)"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("removed version 000001\n")));

    r = runTool({QStringLiteral("publish-service"), out, QStringLiteral("--base-url"), QStringLiteral("ftp://x/")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("The base address \"ftp://x/\" is no \"http://\" address ending in \"/\".\n")))
        << r.err.toStdString();
    // In turn: no folder, a keep count below 1, an option without its value, and two folders.
    for (const QStringList &wrong : {QStringList{}, QStringList{out, QStringLiteral("--keep"), QStringLiteral("0")},
                                     QStringList{out, QStringLiteral("--base-url")}, QStringList{out, out}})
        EXPECT_EQ(runTool(QStringList{QStringLiteral("publish-service")} + wrong).exitCode, 2) << wrong.join(u' ').toStdString();
}

TEST_F(ServiceCommandsTest, AcceptContributionsListsChangesOnADryRunAndThenTakesThem)
{
    Fixtures::ProfileFile p;
    p.upc = "0123456789";
    p.set(1, "New Title").set(2, "2001").set(21, "True");
    // The stream opens with the contributor's part, whose "Sam" comes back in the output as the
    // sender, then holds the one profile and ends with a 0 byte.
    const QByteArray ddf = Fixtures::exchangeFile(FieldStreamBuilder().integer(1).string("Sam").string("").data()
                                                  + p.fieldStream() + FieldStreamBuilder().byte(0).data());
    QDir().mkpath(maildir + QStringLiteral("/new"));
    // The first message carries the file as a base64 attachment after a plain text part, so the
    // command has to find the right part and decode it.
    Fixtures::writeFile(maildir + QStringLiteral("/new/m1"),
                        "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nhi\r\n"
                        "--b\r\nContent-Disposition: attachment; filename=\"0123456789.ddf\"\r\n"
                        "Content-Transfer-Encoding: base64\r\n\r\n" + ddf.toBase64() + "\r\n--b--\r\n");
    Fixtures::writeFile(maildir + QStringLiteral("/new/m2"), "Subject: no attachment\r\n\r\nhello\r\n");

    ToolRun r = runTool({QStringLiteral("accept-contributions"), maildir, QStringLiteral("--dry-run")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("would take m1: 0123456789 \"New Title\" from Sam\n")
                                 + QStringLiteral("  NAME: \"Old Title\" -> \"New Title\"\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("would reject m2: The message carries no contribution file.\n1 to take, 1 to reject\n")));
    // A dry run must leave the stored title alone, although it has just listed the change.
    db.reopen();
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("0123456789"))->name(), QStringLiteral("Old Title"));

    // This run uses the same mail folder, so it also shows that the dry run left both messages in
    // place. The whole output is compared here: a real run does not list the changed fields.
    r = runTool({QStringLiteral("accept-contributions"), maildir});
    EXPECT_EQ(r.out, QStringLiteral("taken m1: 0123456789 \"New Title\" from Sam\n"
                                    "rejected m2: The message carries no contribution file.\n1 taken, 1 rejected\n"));
    db.reopen();
    EXPECT_EQ(db.dataMod().findCollection(QStringLiteral("0123456789"))->name(), QStringLiteral("New Title"));
    // A taken message moves from new to cur, where Maildir's suffix ":2,S" marks it as seen. A
    // rejected one gets a file with the reason beside it.
    EXPECT_TRUE(QFileInfo::exists(maildir + QStringLiteral("/cur/m1:2,S")));
    EXPECT_TRUE(QFileInfo::exists(maildir + QStringLiteral("/rejected/m2.reason")));

    // A mail folder that does not exist is a failure, while leaving out the argument is wrong
    // usage.
    EXPECT_EQ(runTool({QStringLiteral("accept-contributions"), work.filePath(QStringLiteral("none"))}).exitCode, 1);
    EXPECT_EQ(runTool({QStringLiteral("accept-contributions")}).exitCode, 2);
}

} // namespace
