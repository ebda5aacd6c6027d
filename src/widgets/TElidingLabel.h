// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QLabel>

// A one-line label for a value of any length: a text wider than the label is
// drawn cut at a whole character and followed by "…", and then the whole text
// shows as its tooltip (unless the label carries a tooltip of its own). text()
// is always the whole text. It asks its layout for no more width than "…".
class TElidingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TElidingLabel(QWidget *parent = nullptr);

    // The text as drawn at the label's present width.
    QString shownText() const;
    bool isElided() const;
    // What a tooltip over the label shows: its own tooltip, else the whole
    // text while it is elided, else nothing.
    QString hint() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
