// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TElidingComboBox.h"

#include "ElidedTooltip.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {
// Draws a combo box whose current entry may be cut short. One measure, the style's own edit field
// less its margins, feeds shownText(), and painting, the elision test and so the tooltip all work
// from that result, so a tooltip offers the whole entry just when the drawn one is cut.
constexpr int LeastCharacters = 6;
}

TElidingComboBox::TElidingComboBox(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

int TElidingComboBox::textRoom(int boxWidth) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.rect.setWidth(boxWidth);
    // The style draws the entry one pixel in from each side of the field.
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString TElidingComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom(width()));
}

bool TElidingComboBox::isElided() const { return !currentText().isEmpty() && shownText() != currentText(); }

QString TElidingComboBox::hint() const { return elidedHint(*this, isElided(), currentText()); }

QSize TElidingComboBox::minimumSizeHint() const
{
    const QSize full = QComboBox::minimumSizeHint();
    const int probe = 200;
    // Everything in a box that is not text, found at a trial width: if textRoom(200) is 168, the
    // frame takes 32 pixels.
    const int frame = probe - textRoom(probe);  // arrow, frame and margins
    const int least = fontMetrics().horizontalAdvance(QLatin1Char('x')) * LeastCharacters + frame;
    return QSize(std::min(full.width(), least), full.height());
}

void TElidingComboBox::showPopup()
{
    // The column's size hint leaves out the view's frame, hence one frame width for each side. The
    // width must be set before the popup opens.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth());
    QComboBox::showPopup();
}

bool TElidingComboBox::event(QEvent *event)
{
    return showElidedTooltip(*this, event, isElided(), currentText()) || QComboBox::event(event);
}

void TElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Replaced only in the style option, so currentText() stays whole.
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
