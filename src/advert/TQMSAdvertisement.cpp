// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TQMSAdvertisement.h"

#include "base/Seam.h"
#include "widgets/BusyCursor.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

TQMSAdvertisement::TQMSAdvertisement(QWidget *parent)
    : QWidget(parent), m_pointer([] { return QCursor::pos(); })
{
    setFixedSize(FixedWidth, FixedHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_thread = std::make_unique<TAnimationThread>(static_cast<IAnimationTarget &>(*this));
}

TQMSAdvertisement::~TQMSAdvertisement()
{
    m_thread.reset();
    m_file.close();
}

void TQMSAdvertisement::SetWidth(int) { setFixedWidth(FixedWidth); }

void TQMSAdvertisement::SetHeight(int) { setFixedHeight(FixedHeight); }

void TQMSAdvertisement::setAdvertisementFile(const QString &name)
{
    m_fileName = name.left(MaxFileNameLength);
    m_loaded = false;
    if (m_fileName.isEmpty())
        return;
    if (!m_file.LoadAdvertisementFile(m_fileName))
        return;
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

void TQMSAdvertisement::clearFrame() { m_composer.beginFrame(); }

void TQMSAdvertisement::drawFrame(int frame)
{
    if (!m_loaded)
        return;
    const QPoint local = mapFromGlobal(m_pointer());
    const std::optional<QPoint> pointer = rect().contains(local) ? std::optional<QPoint>(local) : std::nullopt;
    const auto applyPointer = [this] {
        const Qt::CursorShape shape = m_composer.overLink() ? Qt::PointingHandCursor : Qt::ArrowCursor;
        if (cursor().shape() != shape)
            setCursor(shape);
    };
    try {
        m_composer.drawSteps(m_file, frame, pointer, [this] { return m_thread->terminateRequested(); });
    } catch (...) {
        applyPointer();
        throw;
    }
    applyPointer();
    m_shownFrame = frame;
}

void TQMSAdvertisement::showFrame()
{
    repaint();
    Q_EMIT frameShown(m_shownFrame);
}

void TQMSAdvertisement::paintEvent(QPaintEvent *)
{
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
    painter.drawImage(0, 0, m_composer.frameBuffer());
}

void TQMSAdvertisement::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QWidget::mouseReleaseEvent(event);
}

void TQMSAdvertisement::Click()
{
    const QString address = m_composer.currentLink();
    if (address.isEmpty())
        return;
    const BusyCursor busy;
    Seam::urlOpener().open(QUrl::fromUserInput(address));
    setCursor(Qt::PointingHandCursor);
}
