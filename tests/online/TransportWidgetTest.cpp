// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "GTestQt.h"
#include "LoopbackHttpServer.h"
#include "LoopbackSmtpServer.h"
#include "ServiceFixtures.h"
#include "online/HttpClient.h"
#include "online/SmtpClient.h"
#include "online/TfrmTransport.h"
#include "online/TransferFailure.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Drives the transfer window against loopback HTTP and SMTP servers and reads back what its bars,
// labels and status panels show. The fixture owns the window and two temporary folders: the HTTP
// server hands out `served`, while `local` takes the downloads and the mail attachment. Some tests
// call the window's event handlers directly to feed them exact numbers; others run a real transfer
// and look at the controls once Get or SendMail has returned. The cancel tests nest such a
// transfer in a modal dialog's event loop and press from inside a packet signal.
class TransportWidgetTest : public ::testing::Test
{
protected:
    TfrmTransport window;
    QTemporaryDir served;
    QTemporaryDir local;
    QString base;

    void SetUp() override
    {
        Fixtures::writeFile(served.filePath(QStringLiteral("file.bin")), QByteArray(150000, 'x'));
        // The window asks this function for the service address, so a test can change `base`
        // between two downloads and see the new host in the status bar.
        window.setServiceBaseSource([this] { return base; });
    }
    // Finds a control by object name and type, so renaming one in the window breaks these tests. A
    // missing control is reported by its name before the pointer is returned.
    template<typename T = QWidget>
    T *child(const char *name)
    {
        T *w = window.findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString label(const char *name) { return child<QLabel>(name)->text(); }
    int bar(const char *name) { return child<QProgressBar>(name)->value(); }
    // The bytes come from the loopback server, whatever `base` says; `base` only decides which
    // host the window names. Get returns when the transfer is over, so callers can check the bars
    // at once. A failed transfer throws, which fails a test that doesn't catch it.
    void download(LoopbackHttpServer &server)
    {
        window.Get(server.baseAddress() + QStringLiteral("file.bin"), local.filePath(QStringLiteral("file.bin")),
                   TransferLimits());
    }
};

TEST_F(TransportWidgetTest, IsAFixedOnTopWindowWithEveryNamedControl)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Transfer Progress"));
    EXPECT_EQ(window.size(), QSize(381, 192));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(window.isVisible());
    for (const char *name : {"pbTask", "pbTotal"}) {
        EXPECT_EQ(child<QProgressBar>(name)->minimum(), 0);
        EXPECT_EQ(child<QProgressBar>(name)->maximum(), 100);
    }
    child<QLabel>("lblTotalDescription");
    child<QLabel>("lblTaskDescription");
    child<QStatusBar>("sbStatus");
    // This caption is looked up by its text among all the labels, not by an object name.
    bool captionFound = false;
    for (QLabel *l : window.findChildren<QLabel *>())
        captionFound = captionFound || l->text() == QStringLiteral("Total Progress:");
    EXPECT_TRUE(captionFound);
    EXPECT_EQ(window.httpTransport().objectName(), QStringLiteral("httpTransport"));
    EXPECT_EQ(window.smtpContribution().objectName(), QStringLiteral("smtpContribution"));
}

TEST_F(TransportWidgetTest, HasACancelButtonInsideItsFixedSize)
{
    auto *cancel = child<QPushButton>("btnCancel");
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    // A widget's geometry is relative to its parent, so these rectangles can be compared only
    // while the controls share the window as their parent.
    EXPECT_TRUE(QRect(QPoint(), window.size()).contains(cancel->geometry()));
    EXPECT_FALSE(cancel->geometry().intersects(child<QStatusBar>("sbStatus")->geometry()));
    EXPECT_FALSE(cancel->geometry().intersects(child<QProgressBar>("pbTotal")->geometry()));
}

// A download that only a cancel can end (the server falls silent for longer
// than the test waits), run from inside a modal dialog as adding a DVD runs
// it; `press` acts on the window system once the first bytes came.
class TransportCancelTest : public TransportWidgetTest
{
protected:
    QDialog modal;
    // The dialog is the parent and deletes the button.
    QPushButton *behind = new QPushButton(QStringLiteral("Behind"), &modal);

    // Returns the kind of failure that ended the download. Other is the starting value, so it also
    // comes back when the download finishes without an error, which is reported as a test failure
    // as well.
    TransferFailure::Kind downloadUnderTheModal(const std::function<void()> &press)
    {
        LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().stall(QStringLiteral("/file.bin"), 5000));
        TransferLimits patient;
        // The silence limit must be far longer than the server's 5,000 ms stall; otherwise a stall
        // could end the transfer and hide whether the cancel worked.
        patient.stallSeconds = 120;
        modal.setModal(true);
        // Single shot, because more packets may follow and a second press would blur the result.
        // `press` runs inside the signal, while Get is still on the stack.
        const QMetaObject::Connection once =
            QObject::connect(&window.httpTransport(), &HttpClient::PacketRecvd, &window, press, Qt::SingleShotConnection);
        TransferFailure::Kind kind = TransferFailure::Kind::Other;
        // Queued before exec() and run by the dialog's own event loop, so the transfer starts when
        // the dialog is already modal. Capturing locals by reference works because exec() returns
        // only after accept() at the end of this function.
        QTimer::singleShot(0, &modal, [&] {
            window.showWindow();
            try {
                window.Get(server.baseAddress() + QStringLiteral("file.bin"), local.filePath(QStringLiteral("file.bin")),
                           patient);
                ADD_FAILURE() << "the download ended on its own";
            } catch (const TransferError &e) {
                kind = e.failure().kind;
            }
            window.hideWindow();
            modal.accept();
        });
        modal.exec();
        // Matters when no packet came: the connection would still be waiting, with a function that
        // refers to the calling test's locals.
        QObject::disconnect(once);
        return kind;
    }
    // Sends the click to the native window instead of the button, so Qt applies its modal blocking
    // as it does for a real mouse. A click sent straight to the widget would get round that. The
    // button's centre is mapped because the window expects its own coordinates.
    void clickInWindowSystem(QWidget *top, QWidget *button)
    {
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(top, button->rect().center()));
    }
};

TEST_F(TransportCancelTest, CancelReachesTheWindowUnderAModalDialogAndEndsTheTransfer)
{
    QSignalSpy behindClicks(behind, &QPushButton::clicked);
    const TransferFailure::Kind kind = downloadUnderTheModal([&] {
        clickInWindowSystem(&modal, behind);  // held back: the transfer runs under it
        clickInWindowSystem(&window, window.findChild<QPushButton *>(QStringLiteral("btnCancel")));
    });
    EXPECT_EQ(kind, TransferFailure::Kind::Cancelled);
    // The click on the dialog came first and is dropped, not delivered late once the transfer has
    // ended.
    EXPECT_EQ(behindClicks.count(), 0);
    // A cancelled download leaves no partial file under the target name.
    EXPECT_FALSE(QFileInfo::exists(local.filePath(QStringLiteral("file.bin"))));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TransportCancelTest, EscapeCancelsAsTheButtonDoes)
{
    // The key goes to the transfer window's native handle, so it needs no button focus and takes
    // the same route as the clicks.
    const TransferFailure::Kind kind =
        downloadUnderTheModal([&] { QTest::keyClick(window.windowHandle(), Qt::Key_Escape); });
    EXPECT_EQ(kind, TransferFailure::Kind::Cancelled);
    EXPECT_FALSE(window.isVisible()) << "the operation hides the window, not the key";
}

TEST_F(TransportWidgetTest, OperationsAndTasksResetTheirBarsAndTheStatusStartsWithABlank)
{
    window.BeginOperation(QStringLiteral("Whole thing"));
    window.SetTotalProgress(40);
    window.BeginTask(QStringLiteral("Step"));
    window.SetTaskProgress(70);
    EXPECT_EQ(label("lblTotalDescription"), QStringLiteral("Whole thing"));
    EXPECT_EQ(label("lblTaskDescription"), QStringLiteral("Step"));
    EXPECT_EQ(bar("pbTotal"), 40);
    EXPECT_EQ(bar("pbTask"), 70);

    // A new task empties only its own bar; the total stays at 40 until a new operation begins.
    window.BeginTask(QStringLiteral("Next step"));
    EXPECT_EQ(bar("pbTask"), 0);
    EXPECT_EQ(bar("pbTotal"), 40);
    window.BeginOperation(QStringLiteral("Another"));
    EXPECT_EQ(bar("pbTotal"), 0);

    window.SetStatus(QStringLiteral("Connecting to QMS..."));
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Connecting to QMS..."));
    // Values above the range are clamped: 250 shows as 100.
    window.SetTaskProgress(250);
    EXPECT_EQ(bar("pbTask"), 100);
}

TEST_F(TransportWidgetTest, ShowingAndHidingDoesNotBlockAndHoldsTheHourglass)
{
    window.showWindow();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    // An assertion that stops the test, since the next line dereferences the cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    window.hideWindow();
    EXPECT_FALSE(window.isVisible());
    // Override cursors form a stack, so null here means that hiding took back what showing had
    // pushed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(TransportWidgetTest, ADownloadWithALengthMovesTheTaskBarAndNamesTheServiceHost)
{
    LoopbackHttpServer server(served.path());
    base = QStringLiteral("http://service.example/");
    // The spy must be in place before the download, because the signal comes while Get runs.
    QSignalSpy resolved(&window.httpTransport(), &HttpClient::HostResolved);
    window.BeginTask(QStringLiteral("Retrieving file from QMS:"));

    download(server);

    EXPECT_EQ(resolved.count(), 1);
    EXPECT_EQ(bar("pbTask"), 100);
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Connected"));
    // The name shown is `base` without its scheme but with the closing slash, although the bytes
    // came from the loopback address.
    EXPECT_EQ(window.statusPanelText(1), QStringLiteral("Connected to service.example/"));
}

TEST_F(TransportWidgetTest, ADownloadWithoutALengthLeavesTheTaskBarWhereTheTaskPutIt)
{
    LoopbackHttpServer server(served.path(), LoopbackHttpServer::Options().withoutLength(QStringLiteral("/file.bin")));
    // Starts from 55 so that the 0 below proves the task reset the bar and the packets then left
    // it alone.
    window.SetTaskProgress(55);
    window.BeginTask(QStringLiteral("Retrieving file from QMS:"));

    download(server);

    EXPECT_EQ(bar("pbTask"), 0);
    EXPECT_EQ(Fixtures::readFile(local.filePath(QStringLiteral("file.bin"))).size(), 150000);
}

TEST_F(TransportWidgetTest, EveryDownloadConnectsAnewAndWritesTheHostAgain)
{
    LoopbackHttpServer server(served.path());
    base = QStringLiteral("http://first.example/");
    download(server);
    EXPECT_EQ(window.statusPanelText(1), QStringLiteral("Connected to first.example/"));
    // The path stays in the text too: only the scheme is taken off.
    base = QStringLiteral("http://second.example/movara/");
    download(server);
    EXPECT_EQ(window.statusPanelText(1), QStringLiteral("Connected to second.example/movara/"));
}

TEST_F(TransportWidgetTest, TheHostShownIsCutAt255Characters)
{
    // After the scheme is removed 301 characters are left; the cut keeps 255 of the 300 letters,
    // so the closing slash is lost. Calling the handler directly needs no server.
    base = QStringLiteral("http://") + QString(300, QLatin1Char('h')) + QLatin1Char('/');
    window.httpTransportConnect();
    EXPECT_EQ(window.statusPanelText(1), QStringLiteral("Connected to ") + QString(255, QLatin1Char('h')));
}

TEST_F(TransportWidgetTest, PacketsWithoutALengthDoNothingAndOthersUseIntegerDivision)
{
    window.BeginTask(QStringLiteral("t"));
    window.httpTransportPacketRecvd(500, 0);
    EXPECT_EQ(bar("pbTask"), 0);
    // 2 * 100 / 3 is 66.67, and integer division drops the fraction.
    window.httpTransportPacketRecvd(2, 3);
    EXPECT_EQ(bar("pbTask"), 66);
}

TEST_F(TransportWidgetTest, MailEventsWriteTheStatusAndASendOfTotalZeroShowsZeroOnBothBars)
{
    window.smtpContributionHostResolved();
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Host resolved"));
    window.smtpContributionConnect();
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Connected"));
    window.smtpContributionSendStart();
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Sending file"));

    // Both bars are moved off zero first, so the zeros below must have been written by the packet.
    // A download packet without a total leaves its bar alone; a mail packet resets both.
    window.SetTaskProgress(40);
    window.SetTotalProgress(60);
    window.smtpContributionPacketSent(5000, 0);
    EXPECT_EQ(bar("pbTask"), 0);
    EXPECT_EQ(bar("pbTotal"), 0);
    window.smtpContributionPacketSent(2, 3);
    EXPECT_EQ(bar("pbTask"), 66);
    EXPECT_EQ(bar("pbTotal"), 66);
    // A negative total is treated like zero, and the bars fall back from 66.
    window.smtpContributionPacketSent(10, -1);
    EXPECT_EQ(bar("pbTask"), 0);
    EXPECT_EQ(bar("pbTotal"), 0);
}

TEST_F(TransportWidgetTest, AMailSentThroughTheWindowFillsBothBars)
{
    LoopbackSmtpServer server;
    Fixtures::writeFile(local.filePath(QStringLiteral("0123456789.ddf")), QByteArray(40000, 'c'));
    MailMessage m;
    m.server = QStringLiteral("127.0.0.1");
    m.port = server.port();
    m.envelopeSender = m.senderAddress = m.replyTo = QStringLiteral("movara@quillmark.test");
    m.recipient = QStringLiteral("contributions@quillmark.test");
    m.subject = QStringLiteral("Alien");
    m.date = QDateTime(QDate(2005, 3, 15), QTime(16, 5, 9));
    m.attachments = QStringList{local.filePath(QStringLiteral("0123456789.ddf"))};
    window.BeginOperation(QStringLiteral("Sending file to QMS"));
    window.BeginTask(QStringLiteral("SendingFile:"));

    window.SendMail(m, TransferLimits());

    EXPECT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(bar("pbTask"), 100);
    EXPECT_EQ(bar("pbTotal"), 100);
    // Nothing overwrites the status after sending starts, so it still reads this way once the mail
    // is out.
    EXPECT_EQ(window.statusPanelText(0), QStringLiteral(" Sending file"));
}

} // namespace
