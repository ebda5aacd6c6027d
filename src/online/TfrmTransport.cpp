// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmTransport.h"

#include "HttpClient.h"
#include "SmtpClient.h"
#include "base/WaitWithoutUserInput.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QStatusBar>
#include <algorithm>

namespace {

// Shows the progress of a transfer and passes Cancel on to the clients. Operations set the texts
// and bars through the ITransport methods, and the signals of the HTTP and SMTP clients, connected
// in the constructor, end in the same setters. These repaint at once, so progress shows even while
// no event loop is painting. showWindow and hideWindow bracket an operation and share m_busy,
// which records whether this window has an override cursor on the application's stack.
template<typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QProgressBar *progressBar(QWidget *parent, const char *name, int y)
{
    auto *bar = named(new QProgressBar(parent), name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setGeometry(8, y, 365, 18);
    return bar;
}

} // namespace

// The flags give the window a title but no close button. Controls and both clients are children of
// the window, so Qt deletes them with it.
TfrmTransport::TfrmTransport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_httpTransport(new HttpClient(this)), m_smtpContribution(new SmtpClient(this))
{
    setObjectName(QStringLiteral("frmTransport"));
    setWindowTitle(QStringLiteral("Transfer Progress"));
    setFixedSize(381, 192);
    setModal(false);

    m_lblTotalDescription = named(new QLabel(this), "lblTotalDescription");
    m_lblTotalDescription->setGeometry(8, 8, 365, 16);
    m_lblTaskDescription = named(new QLabel(this), "lblTaskDescription");
    m_lblTaskDescription->setGeometry(8, 40, 365, 16);
    m_pbTask = progressBar(this, "pbTask", 60);
    auto *totalCaption = named(new QLabel(QStringLiteral("Total Progress:"), this), "lblTotalProgress");
    totalCaption->setGeometry(8, 100, 365, 16);
    m_pbTotal = progressBar(this, "pbTotal", 120);
    m_btnCancel = named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");
    m_btnCancel->setGeometry(381 - 8 - 80, 142, 80, 24);
    // A push button in a dialog is auto-default, so Return would press it while it has the focus,
    // and showWindow gives it the focus.
    m_btnCancel->setAutoDefault(false);

    m_sbStatus = named(new QStatusBar(this), "sbStatus");
    m_sbStatus->setSizeGripEnabled(false);
    m_sbStatus->setGeometry(0, 192 - 22, 381, 22);
    for (QLabel *&panel : m_statusPanels)
        panel = new QLabel(m_sbStatus);
    m_statusPanels[0]->setFixedWidth(170);
    m_sbStatus->addWidget(m_statusPanels[0]);
    m_sbStatus->addWidget(m_statusPanels[1], 1);

    connect(m_httpTransport, &HttpClient::HostResolved, this, &TfrmTransport::httpTransportHostResolved);
    connect(m_httpTransport, &HttpClient::Connect, this, &TfrmTransport::httpTransportConnect);
    connect(m_httpTransport, &HttpClient::PacketRecvd, this, &TfrmTransport::httpTransportPacketRecvd);
    connect(m_smtpContribution, &SmtpClient::HostResolved, this, &TfrmTransport::smtpContributionHostResolved);
    connect(m_smtpContribution, &SmtpClient::Connect, this, &TfrmTransport::smtpContributionConnect);
    connect(m_smtpContribution, &SmtpClient::SendStart, this, &TfrmTransport::smtpContributionSendStart);
    connect(m_smtpContribution, &SmtpClient::PacketSent, this, &TfrmTransport::smtpContributionPacketSent);
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmTransport::btnCancelClick);

    // Input for this window (its controls, or the window system's window
    // under it) gets through the waits of the transfers.
    m_passage = std::make_unique<UserInputPassage>([this](const QObject *receiver) {
        // The QWindow under a widget is not among that widget's children, so the parent walk below
        // would not find it. windowHandle() is null until the native window exists; testing the
        // receiver first keeps a null receiver from matching then.
        if (receiver && receiver == windowHandle())
            return true;
        for (const QObject *o = receiver; o; o = o->parent())
            if (o == this)
                return true;
        return false;
    });
}

TfrmTransport::~TfrmTransport()
{
    // Override cursors are stacked application-wide, so one pushed by showWindow would outlive a
    // window destroyed while shown.
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

// Resets only the total bar; the task bar and the status line keep what they last showed until
// BeginTask and SetStatus.
void TfrmTransport::BeginOperation(const QString &text)
{
    m_lblTotalDescription->setText(text);
    m_pbTotal->setValue(0);
    m_lblTotalDescription->repaint();
    m_pbTotal->repaint();
}

void TfrmTransport::BeginTask(const QString &text)
{
    m_lblTaskDescription->setText(text);
    m_pbTask->setValue(0);
    m_lblTaskDescription->repaint();
    m_pbTask->repaint();
}

void TfrmTransport::SetStatus(const QString &text)
{
    m_statusPanels[0]->setText(QLatin1Char(' ') + text);
    m_sbStatus->repaint();
}

void TfrmTransport::SetTaskProgress(quint8 percent)
{
    // QProgressBar ignores a value outside its range, so an uncapped 150 would leave the bar where
    // it was instead of filling it.
    m_pbTask->setValue(std::min<int>(percent, 100));
    m_pbTask->repaint();
}

void TfrmTransport::SetTotalProgress(quint8 percent)
{
    m_pbTotal->setValue(std::min<int>(percent, 100));
    m_pbTotal->repaint();
}

void TfrmTransport::showWindow()
{
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Under a modal dialog (adding a DVD, contributing) the window belongs to
    // that dialog while shown, so that the dialog does not block its Cancel.
    QWidget *modal = QApplication::activeModalWidget();
    // The owner is set only while the window is hidden, as the link has to be in place before
    // show().
    if (modal && modal != this && !isVisible()) {
        // Asking for the id creates the native window; before that windowHandle() would be null on
        // the first showing.
        winId();
        windowHandle()->setTransientParent(modal->window()->windowHandle());
    }
    show();
    raise();
    activateWindow();
    m_btnCancel->setFocus();
    // The hourglass stays up exactly while the window is.
    if (!m_busy) {
        // A second showWindow without a hideWindow between must not push another cursor, because
        // hideWindow pops just one.
        m_busy = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TfrmTransport::hideWindow()
{
    hide();
    // Lets go of the dialog, so that the next showing does not start out tied to one that may be
    // gone. The handle is still null if the window was never created.
    if (windowHandle())
        windowHandle()->setTransientParent(nullptr);
    if (m_busy) {
        m_busy = false;
        QApplication::restoreOverrideCursor();
    }
}

void TfrmTransport::btnCancelClick()
{
    // The window does not track which client is at work, so both are told.
    m_httpTransport->cancel();
    m_smtpContribution->cancel();
}

// Any number other than 1 reads the first panel, so the index cannot leave the array.
QString TfrmTransport::statusPanelText(int panel) const { return m_statusPanels[panel == 1 ? 1 : 0]->text(); }

void TfrmTransport::httpTransportHostResolved() { SetStatus(QStringLiteral("Host resolved")); }

void TfrmTransport::httpTransportConnect()
{
    SetStatus(QStringLiteral("Connected"));
    // The source is optional; without one the panel shows the bare "Connected to " text.
    const QString base = m_serviceBase ? m_serviceBase() : QString();
    // Drops the first seven characters of the address and shows at most 255 of the rest.
    m_statusPanels[1]->setText(QStringLiteral("Connected to ") + base.mid(7).left(255));
    m_sbStatus->repaint();
}

void TfrmTransport::httpTransportPacketRecvd(qint64 bytesReceived, qint64 totalLength)
{
    // With no known length the bar stays as it is. 512 of 2048 bytes give 25; clamping comes
    // before the narrowing to quint8, where 300 would wrap to 44.
    if (totalLength > 0)
        SetTaskProgress(quint8(std::clamp<qint64>(bytesReceived * 100 / totalLength, 0, 100)));
}

void TfrmTransport::smtpContributionHostResolved() { SetStatus(QStringLiteral("Host resolved")); }

void TfrmTransport::smtpContributionConnect() { SetStatus(QStringLiteral("Connected")); }

void TfrmTransport::smtpContributionSendStart() { SetStatus(QStringLiteral("Sending file")); }

void TfrmTransport::smtpContributionPacketSent(qint64 bytesSent, qint64 totalToSend)
{
    // Unlike the HTTP handler, an unknown size sets the bars to 0, which also avoids dividing by
    // zero.
    const quint8 percent = totalToSend <= 0 ? 0 : quint8(std::clamp<qint64>(bytesSent * 100 / totalToSend, 0, 100));
    SetTaskProgress(percent);
    // Sending moves both bars together, while received HTTP packets move only the task bar and
    // leave the total to the operation.
    SetTotalProgress(percent);
}

// QDialog's own handler is not called, since it would reject the dialog on Escape. Escape with a
// modifier is ignored like other keys.
void TfrmTransport::keyPressEvent(QKeyEvent *event)
{
    // Escape cancels as the button does; no key closes the window, the
    // operation hides it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancelClick();
        event->accept();
        return;
    }
    event->ignore();
}

// Refuses close requests from the window system too; hide() does not pass through here, so
// hideWindow still works.
void TfrmTransport::closeEvent(QCloseEvent *event) { event->ignore(); }
