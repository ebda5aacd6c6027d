// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed group of radio buttons chosen by position; -1 is "none chosen".
// The buttons are named after the group with their position appended
// (e.g. "rgActorNameFormat1").
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const char *name, const QString &caption, const QStringList &items, int columns,
                QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *button(int index) const;
    int count() const;

private:
    QButtonGroup *m_buttons;
};
