// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ITransport.h"

#include <QDialog>
#include <functional>
#include <memory>

class HttpClient;
class SmtpClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class UserInputPassage;

// The transfer window: the one window every network transfer runs through.
// It owns the application's HTTP and SMTP clients and shows the progress of
// the whole operation and of its current step, with a status line fed by the
// clients' events. Created hidden at start-up, released at exit; shown and hidden by
// each online operation. Its "Cancel" button (and Escape) stops the transfer
// that runs: the waits that hold back the user's input let input to this
// window through, also under a modal dialog. Main thread only.
class TfrmTransport : public QDialog, public ITransport
{
    Q_OBJECT
public:
    explicit TfrmTransport(QWidget *parent = nullptr);
    ~TfrmTransport() override;

    // Where the connect event reads the service base address from.
    void setServiceBaseSource(std::function<QString()> source) { m_serviceBase = std::move(source); }

    void BeginOperation(const QString &text) override;
    void BeginTask(const QString &text) override;
    void SetStatus(const QString &text) override;
    void SetTaskProgress(quint8 percent) override;
    void SetTotalProgress(quint8 percent) override;
    void showWindow() override;
    void hideWindow() override;
    HttpClient &httpClient() override { return *m_httpTransport; }
    SmtpClient &smtpClient() override { return *m_smtpContribution; }

    HttpClient &httpTransport() { return *m_httpTransport; }
    SmtpClient &smtpContribution() { return *m_smtpContribution; }
    // The two panels of sbStatus: 0 the latest event, 1 the host.
    QString statusPanelText(int panel) const;

public Q_SLOTS:
    void httpTransportHostResolved();
    void httpTransportConnect();
    void httpTransportPacketRecvd(qint64 bytesReceived, qint64 totalLength);
    void smtpContributionHostResolved();
    void smtpContributionConnect();
    void smtpContributionSendStart();
    void smtpContributionPacketSent(qint64 bytesSent, qint64 totalToSend);
    // Stops the running transfer; the operation ends as after a failure.
    void btnCancelClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_lblTotalDescription;
    QLabel *m_lblTaskDescription;
    QProgressBar *m_pbTask;
    QProgressBar *m_pbTotal;
    QStatusBar *m_sbStatus;
    QLabel *m_statusPanels[2];
    QPushButton *m_btnCancel;
    HttpClient *m_httpTransport;
    SmtpClient *m_smtpContribution;
    std::function<QString()> m_serviceBase;
    bool m_busy = false;
    std::unique_ptr<UserInputPassage> m_passage;
};
