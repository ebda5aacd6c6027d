// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QSpinBox>

// A number box of 0 to 20 that takes any typed text and, when it loses the
// focus or its value is read, brings it back into range (a text that is not
// a number reads as 0).
class TNumberBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit TNumberBox(QWidget *parent = nullptr);

    // The typed text as it will be taken, even before the focus has left.
    int typedValue() const;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
};
