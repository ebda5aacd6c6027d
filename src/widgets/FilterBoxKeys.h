// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

// The keys of a dialog's filter box: Down and Up move the selection of the
// list beside it by one entry, Esc empties the box. These three keys do
// nothing else (Esc does not close the dialog). Owned by the box.
class FilterBoxKeys : public QObject
{
    Q_OBJECT
public:
    FilterBoxKeys(QLineEdit *box, std::function<void(int delta)> moveSelection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_box;
    std::function<void(int)> m_moveSelection;
};
