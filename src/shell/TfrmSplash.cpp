// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TfrmSplash.h"

#include "base/FileVersion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace {

// Clicks on the surface close the window only while it is enabled.
class ClickSurface final : public QWidget
{
public:
    explicit ClickSurface(QDialog *owner) : QWidget(owner), m_owner(owner)
    {
        // While transparent, presses pass through to the dialog beneath; setClickToClose switches
        // this.
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }

protected:
    void mousePressEvent(QMouseEvent *) override { m_owner->accept(); }

private:
    QDialog *m_owner;
};

} // namespace

// Starts in the mode that neither clicks nor keys can close; mnuHelpAboutClick turns closing on
// before exec. The fixed size lets labels and painted text use plain coordinates.
TfrmSplash::TfrmSplash(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(353, 223);
    setWindowTitle(QStringLiteral("Movara"));

    const FileVersion version = FileVersion::ofApplication();
    m_version = new QLabel(version.versionText(), this);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_version->setGeometry(213, 10, 130, 18);
    m_build = new QLabel(version.buildText(), this);
    m_build->setObjectName(QStringLiteral("lblBuild"));
    m_build->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_build->setGeometry(213, 28, 130, 18);
    for (QLabel *l : {m_version, m_build})
        l->setStyleSheet(QStringLiteral("color: white;"));

    m_connectingPicture = new QLabel(this);
    m_connectingPicture->setObjectName(QStringLiteral("imgConnecting"));
    m_connectingPicture->setGeometry(16, 180, 24, 24);
    m_connectingPicture->setStyleSheet(QStringLiteral("background: #f0c040; border-radius: 12px;"));
    m_connectingPicture->hide();
    m_connectingLabel = new QLabel(this);
    m_connectingLabel->setObjectName(QStringLiteral("lblConnecting"));
    m_connectingLabel->setGeometry(48, 182, 290, 20);
    m_connectingLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_connectingLabel->hide();

    m_clickSurface = new ClickSurface(this);
    m_clickSurface->setObjectName(QStringLiteral("imgClickToClose"));
    m_clickSurface->setGeometry(rect());
    // Kept above the labels, so a click on their text also lands on the surface.
    m_clickSurface->raise();
    setClickToClose(false);

    // On a free area of 1920 by 1040 at the origin, the centre (959, 519) less the window's own
    // (176, 111) puts the corner at (783, 408).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Installed on the application, the filter sees events of other windows too, so eventFilter
    // sorts out most of them early.
    qApp->installEventFilter(this);
}

// Steps aside while modal windows are open and returns after the last has gone. It always answers
// false, so no event is held back.
bool TfrmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // A window that stays on top would hide a message centred on the same
    // screen and take the clicks meant for it.
    if (m_clickToClose || !watched->isWidgetType() || watched == this)
        return false;
    auto *window = static_cast<QWidget *>(watched);
    if (!window->isWindow())
        return false;
    if (event->type() == QEvent::Show && window->isModal() && !m_givenWayTo.contains(window)) {
        // Each window is listed once. With two message boxes open, closing one leaves the other
        // listed, and the splash stays hidden.
        m_givenWayTo.append(window);
        // Only a splash that was visible is marked to return, so one hidden for another reason is
        // not brought back.
        if (isVisible()) {
            m_returnAfterwards = true;
            hide();
        }
    } else if (event->type() == QEvent::Hide && m_givenWayTo.removeAll(window) > 0) {
        // Null entries are dropped as well, or they would keep the list from becoming empty.
        m_givenWayTo.removeAll(nullptr);
        if (m_givenWayTo.isEmpty() && m_returnAfterwards) {
            m_returnAfterwards = false;
            show();
            raise();
            // Draws at once, without waiting for the event loop.
            repaint();
        }
    }
    return false;
}

// The flag governs keys, reject() and eventFilter, the surface governs clicks; both must change
// together.
void TfrmSplash::setClickToClose(bool enabled)
{
    m_clickToClose = enabled;
    m_clickSurface->setEnabled(enabled);
    m_clickSurface->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void TfrmSplash::showConnecting(const QString &entryName)
{
    m_connectingLabel->setText(QStringLiteral("Connecting to ") + entryName);
    m_connectingPicture->show();
    m_connectingLabel->show();
    // Painted immediately, so the text appears even if the caller goes on working without
    // returning to the event loop.
    repaint();
}

void TfrmSplash::hideConnecting()
{
    m_connectingPicture->hide();
    m_connectingLabel->hide();
    repaint();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x10, 0x2a, 0x5c));
    g.setColorAt(1, QColor(0x05, 0x0d, 0x1f));
    p.fillRect(rect(), g);
    p.setPen(QColor(0xf0, 0xc0, 0x40));
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 60, width(), 60), Qt::AlignCenter, QStringLiteral("Movara"));
    QFont sub = font();
    sub.setPointSize(10);
    p.setFont(sub);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 118, width(), 24), Qt::AlignCenter, QStringLiteral("Quillmark Software"));
}

void TfrmSplash::mousePressEvent(QMouseEvent *event)
{
    if (m_clickToClose)
        accept();
    else
        QDialog::mousePressEvent(event);
}

void TfrmSplash::keyPressEvent(QKeyEvent *event)
{
    // QDialog's key handling is never called here, so Escape must be handled explicitly; with
    // closing off it is swallowed like the rest.
    if (event->key() == Qt::Key_Escape && m_clickToClose) {
        accept();
        return;
    }
    event->accept();  // no other key closes it, Enter included
}

// QDialog also calls this when the window system asks it to close, so that request is ignored too
// while closing is off.
void TfrmSplash::reject()
{
    if (m_clickToClose)
        QDialog::reject();
}
