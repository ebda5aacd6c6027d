// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PickListDelegate.h"

#include "PickList.h"

#include <QPainter>

// Paints a pick list row by itself, background first and then text, without the base class's
// drawing, so no icon or focus frame appears; sizeHint() supplies the matching line height.
void PickListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // The count under the index's own parent tells whether this entry stands alone.
    const bool lit = PickList::drawnHighlighted(selected, index.model()->rowCount(index.parent()));
    const QPalette &palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, lit ? palette.highlight() : palette.base());
    painter->setPen(lit ? palette.highlightedText().color() : palette.text().color());
    painter->setFont(option.font);
    const QRect text = option.rect.adjusted(TextLeft, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    painter->restore();
}

QSize PickListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Just the height is replaced; the width still comes from the base class.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), LineHeight);
}
