// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "FieldStreamBuilder.h"
#include "LoopbackSmtpServer.h"
#include "MainWindowOver.h"
#include "OnlineTestSupport.h"
#include "online/ContributionRules.h"
#include "online/TfrmContribute.h"
#include "online/TfrmTransport.h"
#include "settings/InstallationSettings.h"
#include "settings/SettingNames.h"
#include "shell/MainMenu.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {

// Drives the contribute command from the main window to the mail that arrives at a loopback SMTP
// server. A test prepares a profile, sets up a script for the modal dialog and triggers the
// command; the trigger returns once the dialog is closed, and the test then looks at the messages,
// the mail, the export folder and the profile. Messages are recorded by the prompter of the seam.
// The script has to exist before the trigger, since the test's own code is held up while the
// dialog is open. These constants are both written into the settings and expected in the mail.
const QString Upc = QStringLiteral("0123456789");
const QString Mailbox = QStringLiteral("contributions@quillmark.test");
const QString Sender = QStringLiteral("movara@quillmark.test");

// Acts on the contribute dialog each time one shows, for the life of the
// object; a dialog the act leaves open is cancelled after it.
class ContributeDialogScript
{
public:
    // A modal dialog runs its own event loop inside the trigger, and the timer goes on firing
    // there. That is how the act gets its turn while the test waits.
    explicit ContributeDialogScript(std::function<void(TfrmContribute &)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The cast gives null for any other modal window, which is then left alone.
            auto *dialog = qobject_cast<TfrmContribute *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_last)
                return;
            // Noted before the act runs. The act may send mail and process events, and a tick
            // during that time must not start the act again on the same dialog.
            m_last = dialog;
            ++shown;
            m_act(*dialog);
            // Without this a dialog left open would keep the trigger from returning and the test
            // would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_poll.start();
    }
    // Stays 0 when the command ended before its dialog.
    int shown = 0;

private:
    std::function<void(TfrmContribute &)> m_act;
    QTimer m_poll;
    TfrmContribute *m_last = nullptr;
};

// A missing control is reported by name, but the null pointer is still returned, since EXPECT does
// not stop the test.
template<typename T>
T *control(TfrmContribute &dialog, const char *name)
{
    T *w = dialog.findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The main window with its transfer window over a real catalogue, the mail
// settings pointing at a loopback SMTP server.
class ContributeWidgetTest : public ::testing::Test
{
protected:
    ScopedSeam seam;
    CatalogueFixture db;
    TDataMod &dm = db.dataMod();
    std::unique_ptr<LoopbackSmtpServer> server = std::make_unique<LoopbackSmtpServer>();
    // Declared before the window, which is given a pointer to it, and so destroyed after it.
    TfrmTransport transport;
    std::unique_ptr<TfrmMain> window;

    void SetUp() override { openWindow(QStringLiteral("127.0.0.1"), QStringLiteral("Jo Smith")); }
    // The window goes first, while the catalogue and the transfer window it uses still exist.
    void TearDown() override { window.reset(); }

    // Also called again by tests that need other settings. Port 0 means the port of the running
    // server; a test that has taken the server down must pass a port, as there is no server left
    // to ask.
    void openWindow(const QString &mailServer, const QString &contributorName, int port = 0)
    {
        // Any earlier window is closed before the settings change beneath it.
        window.reset();
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        removeParentalControl(*store);
        store->writeString(SettingNames::MailServer, mailServer);
        store->writeString(SettingNames::MailUserID, QStringLiteral("jsmith"));
        store->writeString(SettingNames::ContributorName, contributorName);
        store->writeString(SettingNames::ContributorLink, QStringLiteral("www.jo.example"));
        store->writeInteger(InstallationKeys::MailPort, port ? port : server->port());
        store->writeString(InstallationKeys::ContributionMailbox, Mailbox);
        store->writeString(InstallationKeys::SenderAddress, Sender);
        // The store is let go before the new window opens on the same home.
        store.reset();
        window = openMainWindow(db, &transport);
        window->RunCollectionQuery(false);
    }

    QAction *contribute() { return window->command(QStringLiteral("mnuOnlineContributeDVD")); }
    // Looked up by object name and null if absent, so the test that uses it asserts on it first.
    QWidget *toolButton()
    {
        return window->mainMenu().toolBar()->findChild<QWidget *>(QStringLiteral("tbOnlineContributeDVD"));
    }
    // The exported file is named after the UPC.
    QString exportFile() { return db.home().folders().exportFolder + Upc + QStringLiteral(".ddf"); }
    // Lists files of any name, so an empty result shows that nothing at all was left behind.
    QStringList exportFolder() { return QDir(db.home().folders().exportFolder).entryList(QDir::Files); }
    // The suffix picks the side: "f.jpg" is the front cover, "b.jpg" the back.
    QString imageFile(const char *suffix) { return db.home().folders().images + Upc + QLatin1String(suffix); }

    // A profile of the owner's that breaks no rule, made current.
    void ownProfile(const QString &name = QStringLiteral("Alien"))
    {
        CollectionRow row = CatalogueFixture::title(Upc, name, 1979);
        row.setBoolean(Col::FRMT_LBX, true);
        dm.insertCollection(row);
        showCurrent(Upc);
    }
    // The query runs again because the row was inserted behind its back; locating it then makes it
    // current. A failed ASSERT leaves this helper only, not the test that called it.
    void showCurrent(const QString &upc)
    {
        window->RunCollectionQuery(false);
        ASSERT_TRUE(dm.qryCollection().locate(upc));
    }
    QStringList messages() { return seam.prompter().texts(); }
    QString attachmentStream(const LoopbackSmtpServer::Received &m)
    {
        return QString::fromLatin1(Fixtures::fieldStreamOf(m.partContent(1)).toHex());
    }
};

TEST_F(ContributeWidgetTest, TheCommandFollowsTheProfilesLockStateInMenuAndToolbar)
{
    ASSERT_NE(toolButton(), nullptr);
    EXPECT_FALSE(contribute()->isEnabled()) << "the collection is empty";
    EXPECT_FALSE(toolButton()->isEnabled());

    // This profile has neither contributor nor lock mark, so it is the owner's own: it can be
    // contributed, and there is nothing to unlock.
    ownProfile();
    EXPECT_TRUE(contribute()->isEnabled());
    EXPECT_TRUE(toolButton()->isEnabled());
    EXPECT_FALSE(window->command(QStringLiteral("mnuDVDUnlock"))->isEnabled());

    CollectionRow locked = CatalogueFixture::title(QStringLiteral("0000000002"), QStringLiteral("Bravo"), 1990);
    locked.setText(Col::CONTRIBUTOR, QStringLiteral("Service"));
    // The mark in the CRC column is the difference that counts here: the third profile has the
    // same contributor but the unlocked mark, and can be contributed again.
    locked.setInteger(Col::CRC, ProfileLock::LockedMark);
    dm.insertCollection(locked);
    showCurrent(QStringLiteral("0000000002"));
    EXPECT_FALSE(contribute()->isEnabled());
    EXPECT_FALSE(toolButton()->isEnabled());
    EXPECT_TRUE(window->command(QStringLiteral("mnuDVDUnlock"))->isEnabled());

    CollectionRow unlocked = CatalogueFixture::title(QStringLiteral("0000000003"), QStringLiteral("Charlie"), 1990);
    unlocked.setText(Col::CONTRIBUTOR, QStringLiteral("Service"));
    unlocked.setInteger(Col::CRC, ProfileLock::UnlockedMark);
    dm.insertCollection(unlocked);
    showCurrent(QStringLiteral("0000000003"));
    EXPECT_TRUE(contribute()->isEnabled());
    EXPECT_TRUE(toolButton()->isEnabled());
}

TEST_F(ContributeWidgetTest, IncompleteOnlineOptionsShowTheirMessageAndNoDialog)
{
    // Two rounds: first the mail server is missing, then the contributor's name. Either gap alone
    // must stop the command.
    for (const auto &[serverName, contributor] :
         {std::pair{QString(), QStringLiteral("Jo Smith")}, std::pair{QStringLiteral("127.0.0.1"), QString()}}) {
        openWindow(serverName, contributor);
        ownProfile();
        // Drops the messages so far, so that the count of one below holds for this round.
        seam.prompter().clear();
        // The act does nothing; the script is there to count a dialog that should not appear and
        // to close it, so that a failure does not hang the test.
        ContributeDialogScript script([](TfrmContribute &) {});
        contribute()->trigger();
        EXPECT_EQ(messages(), QStringList{ContributionRules::OptionsIncompleteMessage});
        ASSERT_EQ(seam.prompter().shown().size(), 1u);
        EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
        EXPECT_EQ(script.shown, 0);
        // The next round inserts the same UPC again.
        dm.deleteCollection(Upc);
    }
}

TEST_F(ContributeWidgetTest, AProfileThatBreaksTheRulesListsEveryErrorAndOpensNoDialog)
{
    // Three rules are broken at once: no year is given, no format is set, and the title begins
    // with "The". The message must name all of them, not stop at the first.
    dm.insertCollection(CatalogueFixture::title(Upc, QStringLiteral("The Abyss")));
    showCurrent(Upc);
    ContributeDialogScript script([](TfrmContribute &) {});
    contribute()->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Please correct the following errors before contributing this DVD:\r\r"
                              "- Production Year is blank.\r- No Video Formats specified.\r"
                              "- Titles cannot start with 'A' or 'The'.\r")});
    EXPECT_EQ(script.shown, 0);
}

TEST_F(ContributeWidgetTest, TheDialogShowsTheProfileAndCancellingSendsAndWritesNothing)
{
    // In a label "&" can mark a shortcut letter, so this title shows that the text is passed on
    // unchanged.
    ownProfile(QStringLiteral("Alien & Aliens"));
    // A copy of the whole row, to be compared after the cancel. Writing the file would change the
    // time stamp.
    const CollectionRow before = dm.findCollection(Upc).value();
    ContributeDialogScript script([](TfrmContribute &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Contribute DVD Profile"));
        EXPECT_TRUE(d.isModal());
        // Equal smallest and largest sizes mean that the dialog cannot be resized.
        EXPECT_EQ(d.minimumSize(), d.maximumSize());
        EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(control<QLabel>(d, "lblTitle")->text(), QStringLiteral("Alien & Aliens"));
        EXPECT_TRUE(control<QLabel>(d, "lblTitle")->font().bold());
        auto *covers = control<QCheckBox>(d, "cbxIncludeCoverScans");
        EXPECT_EQ(covers->text(), QStringLiteral("&Include cover scans"));
        // The box stays ticked although it is disabled; the missing cover takes away the choice,
        // not the tick.
        EXPECT_TRUE(covers->isChecked());
        EXPECT_FALSE(covers->isEnabled()) << "no cover image exists";
        auto *notes = control<QPlainTextEdit>(d, "mmoContributionNotes");
        EXPECT_TRUE(notes->toPlainText().isEmpty());
        EXPECT_EQ(control<QPushButton>(d, "btnContribute")->text(), QStringLiteral("Co&ntribute"));
        EXPECT_EQ(control<QPushButton>(d, "btnCancel")->text(), QStringLiteral("&Cancel"));
        QStringList captions;
        for (QLabel *l : d.findChildren<QLabel *>())
            captions << l->text();
        EXPECT_TRUE(captions.contains(QStringLiteral("Title:")));
        EXPECT_TRUE(captions.contains(QStringLiteral("Contribution Notes:")));
        // Text typed before the cancel must not cause anything to be sent.
        QTest::keyClicks(notes, QStringLiteral("Never mind."));
        QTest::mouseClick(control<QPushButton>(d, "btnCancel"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    contribute()->trigger();
    EXPECT_EQ(script.shown, 1);
    EXPECT_TRUE(server->messages().empty());
    EXPECT_TRUE(exportFolder().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(dm.findCollection(Upc).value(), before) << "nothing stamped";
}

TEST_F(ContributeWidgetTest, ContributingMailsTheFileWithTheCoversAndDeletesIt)
{
    ownProfile();
    // Plain text serves as image data here. It can be found again byte for byte in the mail, and
    // its lengths, 11 and 10, are easy to check.
    Fixtures::writeFile(imageFile("f.jpg"), "FRONT COVER");
    Fixtures::writeFile(imageFile("b.jpg"), "BACK COVER");
    // Set within the act and checked after the trigger, so a dialog that did not show makes the
    // test fail.
    bool enabled = false;
    ContributeDialogScript script([&](TfrmContribute &d) {
        enabled = control<QCheckBox>(d, "cbxIncludeCoverScans")->isEnabled();
        QTest::keyClicks(control<QPlainTextEdit>(d, "mmoContributionNotes"), QStringLiteral("Scanned by me."));
        QTest::mouseClick(control<QPushButton>(d, "btnContribute"), Qt::LeftButton);
        // After a successful send the dialog has closed by itself, before the click returns.
        EXPECT_FALSE(d.isVisible());
    });
    contribute()->trigger();

    EXPECT_TRUE(enabled);
    EXPECT_EQ(messages(), QStringList{ContributionRules::CompleteMessage});
    EXPECT_EQ(seam.prompter().shown().at(0).kind, MessageKind::Information);
    // The file is needed for the mail only and is deleted once that has been sent.
    EXPECT_TRUE(exportFolder().isEmpty());
    const auto received = server->messages();
    ASSERT_EQ(received.size(), 1u);
    const LoopbackSmtpServer::Received &m = received[0];
    EXPECT_EQ(m.recipients(), QStringList{Mailbox});
    EXPECT_EQ(m.mailFrom(), Sender);
    // The client greets the server with the mail user ID from the settings.
    EXPECT_EQ(m.greeting(), QStringLiteral("jsmith"));
    EXPECT_EQ(m.header(QStringLiteral("Subject")), QStringList{QStringLiteral("Alien")});
    // Part 0 holds the notes, part 1 the exported file.
    EXPECT_EQ(m.partContent(0), QByteArray("Scanned by me."));
    EXPECT_EQ(m.part(1, "filename"), Upc + QStringLiteral(".ddf"));
    const QByteArray stream = Fixtures::fieldStreamOf(m.partContent(1));
    // The stream opens with the number 1, then the contributor's name and link from the settings.
    EXPECT_TRUE(stream.startsWith(FieldStreamBuilder().integer(1).string("Jo Smith").string("www.jo.example").data()));
    // The end of the stream: tag 0 with byte 1 for images present, then front and back, each after
    // its length in bytes. The back cover test expects byte 0 with nothing after it.
    EXPECT_TRUE(stream.endsWith(FieldStreamBuilder()
                                    .tag(0).byte(1)
                                    .integer(11).bytes("FRONT COVER")
                                    .integer(10).bytes("BACK COVER")
                                    .data()));
    // The writing stamped the profile.
    const CollectionRow row = dm.findCollection(Upc).value();
    // The time comes from the seam's clock, so it can be compared exactly.
    EXPECT_EQ(QDateTime(row.date(Col::TIMESTAMP_D), row.time(Col::TIMESTAMP_T)), seam.clock().now());
    // The transfer window followed the send and is gone.
    EXPECT_FALSE(transport.isVisible());
    // The window is hidden, not destroyed, so its last texts and bar positions can still be read.
    EXPECT_EQ(transport.findChild<QLabel *>(QStringLiteral("lblTotalDescription"))->text(),
              QStringLiteral("Sending file to QMS"));
    EXPECT_EQ(transport.findChild<QLabel *>(QStringLiteral("lblTaskDescription"))->text(), QStringLiteral("SendingFile:"));
    EXPECT_EQ(transport.statusPanelText(0), QStringLiteral(" Sending file"));
    EXPECT_EQ(transport.findChild<QProgressBar *>(QStringLiteral("pbTask"))->value(), 100);
    EXPECT_EQ(transport.findChild<QProgressBar *>(QStringLiteral("pbTotal"))->value(), 100);
    // Null means that no busy cursor was left set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ContributeWidgetTest, OnlyTheBackCoverEnablesTheBoxButTheFileCarriesNoImages)
{
    ownProfile();
    // There is no front cover. The back one is enough to enable the box, but not to get images
    // into the file.
    Fixtures::writeFile(imageFile("b.jpg"), "BACK COVER");
    bool enabled = false;
    bool checked = false;
    ContributeDialogScript script([&](TfrmContribute &d) {
        enabled = control<QCheckBox>(d, "cbxIncludeCoverScans")->isEnabled();
        checked = control<QCheckBox>(d, "cbxIncludeCoverScans")->isChecked();
        QTest::mouseClick(control<QPushButton>(d, "btnContribute"), Qt::LeftButton);
    });
    contribute()->trigger();

    EXPECT_TRUE(enabled);
    EXPECT_TRUE(checked);
    const auto received = server->messages();
    ASSERT_EQ(received.size(), 1u);
    const QByteArray stream = Fixtures::fieldStreamOf(received[0].partContent(1));
    // Tag 0 with byte 0 ends the stream: no images follow, though the box was ticked.
    EXPECT_TRUE(stream.endsWith(FieldStreamBuilder().tag(0).byte(0).data()));
    EXPECT_FALSE(stream.contains("BACK COVER"));
    EXPECT_EQ(messages(), QStringList{ContributionRules::CompleteMessage});
}

// When `serverPresent` is false the options are not used, as no server is started.
struct FailureCase
{
    const char *name;
    bool serverPresent;
    LoopbackSmtpServer::Options options;
    const char *message;
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

// The fixture already derives from Test, so the parameter is added by the interface class and not
// by TestWithParam.
class ContributeFailureTest : public ContributeWidgetTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ContributeFailureTest, ShowsItsPlainMessageKeepsTheFileAndTheDialogOpen)
{
    {
        // A server that goes silent is given up after a second.
        std::unique_ptr<SettingsStore> store = SettingsStore::openIni(db.home().settingsFile());
        // Written before the window is opened again below. `openWindow` sets keys of its own and
        // leaves this one as it is.
        store->writeInteger(InstallationKeys::TransferStallSeconds, 1);
    }
    if (GetParam().serverPresent) {
        // The new server has a port of its own, so the window must be opened again to get that
        // port into the settings.
        server = std::make_unique<LoopbackSmtpServer>(GetParam().options);
        openWindow(QStringLiteral("127.0.0.1"), QStringLiteral("Jo Smith"));
    } else {
        // The port is read while the server still exists. After the reset nobody answers there,
        // which makes the connection fail.
        const int port = server->port();
        server.reset();
        openWindow(QStringLiteral("127.0.0.1"), QStringLiteral("Jo Smith"), port);
    }
    ownProfile();
    // The three flags start with the values that would fail, so the checks below cannot pass
    // unless the act ran.
    bool openAfterFailure = false;
    bool fileAfterFailure = false;
    bool transferShown = true;
    ContributeDialogScript script([&](TfrmContribute &d) {
        QTest::mouseClick(control<QPushButton>(d, "btnContribute"), Qt::LeftButton);
        // Looked at inside the act, because after the cancel the dialog is closed in any case.
        openAfterFailure = d.isVisible();
        fileAfterFailure = QFileInfo::exists(exportFile());
        transferShown = transport.isVisible();
        QTest::mouseClick(control<QPushButton>(d, "btnCancel"), Qt::LeftButton);
    });
    contribute()->trigger();

    EXPECT_EQ(script.shown, 1);
    EXPECT_TRUE(openAfterFailure);
    EXPECT_TRUE(fileAfterFailure);
    EXPECT_FALSE(transferShown);
    ASSERT_EQ(seam.prompter().shown().size(), 1u);
    EXPECT_EQ(seam.prompter().shown()[0].kind, MessageKind::Error);
    EXPECT_EQ(messages()[0], QLatin1String(GetParam().message));
    EXPECT_FALSE(seam.prompter().shown()[0].details.isEmpty()) << "the client's own account is behind Details";
    // Checked a second time, as cancelling the dialog must not delete the file either.
    EXPECT_TRUE(QFileInfo::exists(exportFile())) << "kept for another try";
    // In the case of the absent server there is none to ask.
    if (server) {
        EXPECT_TRUE(server->messages().empty());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A server told one thing: a refusal's reply, or the stage of a drop or a stall.
LoopbackSmtpServer::Options told(QString LoopbackSmtpServer::Options::*option, const char *value)
{
    LoopbackSmtpServer::Options o;
    o.*option = QLatin1String(value);
    return o;
}

// The same text for all three stages at which the server drops the connection.
const char *const Lost = "The connection to 127.0.0.1 was lost while the message was sent.";

// The cases follow the course of a mail: connecting, greeting, sender, recipient, message. A
// refusal must quote the server's reply in full after the program's own words, while a drop or a
// silence has no reply to quote. The "1 second" of the last case is the stall time the test wrote
// into the settings.
INSTANTIATE_TEST_SUITE_P(
    Contribute, ContributeFailureTest,
    ::testing::Values(
        FailureCase{"AbsentServer", false, {}, "The mail server 127.0.0.1 could not be reached."},
        FailureCase{"RefusingTheGreeting", true,
                    told(&LoopbackSmtpServer::Options::refuseGreeting, "554 5.3.2 No contributions now"),
                    "The mail server 127.0.0.1 refused the connection: 554 5.3.2 No contributions now"},
        FailureCase{"RefusingTheSender", true,
                    told(&LoopbackSmtpServer::Options::refuseSender, "550 5.1.8 Sender unknown"),
                    "The mail server 127.0.0.1 refused the sender movara@quillmark.test: 550 5.1.8 Sender unknown"},
        FailureCase{"RefusingTheRecipient", true,
                    told(&LoopbackSmtpServer::Options::refuseRecipients, "550 5.7.1 Contributions are closed"),
                    "The mail server 127.0.0.1 refused the recipient contributions@quillmark.test: "
                    "550 5.7.1 Contributions are closed"},
        FailureCase{"RefusingTheMessage", true,
                    told(&LoopbackSmtpServer::Options::refuseData, "554 5.6.0 Message content rejected"),
                    "The mail server 127.0.0.1 refused the message: 554 5.6.0 Message content rejected"},
        FailureCase{"DroppingAtTheGreeting", true, told(&LoopbackSmtpServer::Options::dropAt, "greeting"),
                    Lost},
        FailureCase{"DroppingAtTheSender", true, told(&LoopbackSmtpServer::Options::dropAt, "mail"), Lost},
        FailureCase{"DroppingAtTheMessage", true, told(&LoopbackSmtpServer::Options::dropAt, "data"), Lost},
        FailureCase{"SilentAfterTheMessage", true, told(&LoopbackSmtpServer::Options::stallAt, "data"),
                    "The mail server 127.0.0.1 did not answer within 1 second."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
