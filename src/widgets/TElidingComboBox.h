// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QComboBox>

// A pick list that may be narrower than its longest entry: the entry shown is
// drawn cut at a whole character and followed by "…", with the whole entry as
// its tooltip; the drop-down list is always wide enough for every entry. It
// asks its layout for room for all of an entry but needs only a few characters.
class TElidingComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TElidingComboBox(QWidget *parent = nullptr);

    // The entry shown as drawn at the present width.
    QString shownText() const;
    bool isElided() const;
    // What a tooltip over the list shows: its own tooltip, else the whole
    // entry while it is elided.
    QString hint() const;

    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The width the entry may take in a box `boxWidth` wide.
    int textRoom(int boxWidth) const;
};
