// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStyledItemDelegate>

// Draws the entries of the genre and studio pick list: lines of 13 pixels,
// the text 2 pixels from the left, the selected entry (and a lone entry) in
// the highlight colours, the others in the window colours.
class PickListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int LineHeight = 13;
    static constexpr int TextLeft = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
