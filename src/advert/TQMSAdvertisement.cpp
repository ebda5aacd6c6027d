// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TQMSAdvertisement.h"

#include "base/Seam.h"
#include "widgets/BusyCursor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

// Plays an advertisement in a fixed-size panel whose frames are composed on a second thread. For a
// frame, prepareFrame samples the pointer, composeFrame draws under m_fileMutex and leaves its
// result in m_composed, and showFrame moves that into the members used for painting and clicks. A
// load takes the same mutex after asking the frame under way to give up. The thread is created
// last and joined first, because it uses the other members.
TQMSAdvertisement::TQMSAdvertisement(QWidget *parent)
    : QWidget(parent), m_pointer([] { return QCursor::pos(); }), m_shown(m_composer.frameBuffer().copy())
{
    setFixedSize(FixedWidth, FixedHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_thread = std::make_unique<TAnimationThread>(static_cast<IAnimationTarget &>(*this));
}

TQMSAdvertisement::~TQMSAdvertisement()
{
    // While the thread ends, a frame under way may still ask it whether to stop.
    m_thread->finish();
    // reset() clears the pointer before deleting the thread, and composeFrame goes through that
    // pointer, so the join has to come first.
    m_thread.reset();
    std::lock_guard lock(m_fileMutex);
    m_file.close();
}

void TQMSAdvertisement::SetWidth(int) { setFixedWidth(FixedWidth); }

void TQMSAdvertisement::SetHeight(int) { setFixedHeight(FixedHeight); }

void TQMSAdvertisement::setAdvertisementFile(const QString &name)
{
    m_fileName = name.left(MaxFileNameLength);
    // Cleared before the load, so a reader that throws or returns false leaves the control not
    // loaded.
    m_loaded = false;
    if (m_fileName.isEmpty())
        return;
    // Set before waiting for the mutex, so that drawSteps stops early and frees it; cleared once
    // the mutex is held, or the next frame would give up too.
    m_giveUpFrame = true;
    std::lock_guard lock(m_fileMutex);
    m_giveUpFrame = false;
    if (!m_file.LoadAdvertisementFile(m_fileName))
        return;
    // Stored before m_loaded, so a thread that sees the flag set also sees these values.
    m_frameCount = m_file.header().frameCount;
    m_frameTime = m_file.header().frameTime;
    m_loaded = true;
    m_thread->restart();
}

void TQMSAdvertisement::setThreadPriority(TThreadPriority priority)
{
    if (priority != TThreadPriority::tpTimeCritical)
        m_thread->setThreadPriority(priority);
}

void TQMSAdvertisement::Stop() { m_thread->Stop(); }

void TQMSAdvertisement::setPointerSource(std::function<QPoint()> globalPosition)
{
    m_pointer = std::move(globalPosition);
}

void TQMSAdvertisement::prepareFrame()
{
    const QPoint local = mapFromGlobal(m_pointer());
    m_framePointer = rect().contains(local) ? std::optional<QPoint>(local) : std::nullopt;
}

void TQMSAdvertisement::composeFrame(int frame)
{
    // A frame that is given up leaves this empty, and showFrame then keeps the old picture.
    m_composed.reset();
    std::lock_guard lock(m_fileMutex);
    // Tested again under the mutex, since a load may have begun after run() tested it.
    if (!m_loaded)
        return;
    bool givenUp = false;
    m_composer.beginFrame();
    m_composer.drawSteps(m_file, frame, m_framePointer, [&] {
        givenUp = givenUp || m_giveUpFrame || m_thread->terminateRequested();
        return givenUp;
    });
    if (givenUp)
        return;
    m_composed = ComposedFrame{frame, m_composer.frameBuffer(), m_composer.currentLink(), m_composer.overLink()};
    Q_EMIT frameComposed(frame);
}

void TQMSAdvertisement::showFrame()
{
    if (!m_composed)
        return;
    ComposedFrame composed = std::move(*m_composed);
    m_composed.reset();
    m_shown = std::move(composed.picture);
    m_currentLink = std::move(composed.link);
    const Qt::CursorShape shape = composed.overLink ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
    // Paints at once where update() would only queue, so frameShown follows the painting.
    repaint();
    Q_EMIT frameShown(composed.frame);
}

void TQMSAdvertisement::paintEvent(QPaintEvent *)
{
    // A wrong size is put right first and the picture left to the paint event that update()
    // queues.
    if (width() != FixedWidth) {
        SetWidth(FixedWidth);
        update();
        return;
    }
    if (height() != FixedHeight) {
        SetHeight(FixedHeight);
        update();
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_shown);
}

void TQMSAdvertisement::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(event);
}

void TQMSAdvertisement::Click()
{
    // A copy, because showFrame may replace the member if events are handled while the address
    // opens.
    const QString address = m_currentLink;
    if (address.isEmpty())
        return;
    const BusyCursor busy;
    Seam::urlOpener().open(QUrl::fromUserInput(address));
    setCursor(Qt::PointingHandCursor);
}
