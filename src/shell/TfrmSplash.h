// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;

// The start-up window: shown while the program comes up, and again as the
// About box. Only with its click-to-close surface enabled does a click or Esc
// close it; at start-up the surface is disabled and the user cannot close it.
// It stays on top of every window, except that at start-up it steps aside
// while a modal window (a message, a question, a password) is up, so that
// window can be read and answered, and comes back when it closes.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    void setClickToClose(bool enabled);
    bool clickToClose() const { return m_clickToClose; }

    // The dial-up notice shown while a connection is made at start-up.
    void showConnecting(const QString &entryName);
    void hideConnecting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    QWidget *m_clickSurface = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_build = nullptr;
    QLabel *m_connectingPicture = nullptr;
    QLabel *m_connectingLabel = nullptr;
    bool m_clickToClose = false;
    // The modal windows it has stepped aside for, and whether it was shown.
    QList<QPointer<QWidget>> m_givenWayTo;
    bool m_returnAfterwards = false;
};
