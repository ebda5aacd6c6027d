// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TElidingLabel.h"

#include "ElidedTooltip.h"

#include <QPainter>
#include <QStyle>

// Shows plain text on one line, cut to the contents width when it is too long. isElided() compares
// the cut text with the whole one, and that answer steers both the tooltip and the choice of
// painting. Plain text matters, as cutting markup could split a tag.
TElidingLabel::TElidingLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString TElidingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool TElidingLabel::isElided() const { return !text().isEmpty() && shownText() != text(); }

QString TElidingLabel::hint() const { return elidedHint(*this, isElided(), text()); }

QSize TElidingLabel::minimumSizeHint() const
{
    const QSize full = QLabel::minimumSizeHint();
    // U+2026 is the ellipsis. A text narrower than it keeps its own smaller minimum through
    // std::min.
    const int least = fontMetrics().horizontalAdvance(QChar(0x2026)) + contentsMargins().left()
        + contentsMargins().right();
    return QSize(std::min(full.width(), least), full.height());
}

bool TElidingLabel::event(QEvent *event)
{
    return showElidedTooltip(*this, event, isElided(), text()) || QLabel::event(event);
}

void TElidingLabel::paintEvent(QPaintEvent *event)
{
    // A text that fits is left to QLabel's own painting.
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}
