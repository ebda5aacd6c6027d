// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TNumberBox.h"

#include "OptionsRules.h"

#include <QLineEdit>

TNumberBox::TNumberBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(OptionsRules::NumberBoxMinimum, OptionsRules::NumberBoxMaximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

int TNumberBox::typedValue() const { return OptionsRules::clampNumberBox(lineEdit()->text()); }

QValidator::State TNumberBox::validate(QString &input, int &) const
{
    bool ok = false;
    const int value = input.toInt(&ok, 10);
    // Anything may be typed; only a number in range is taken as it stands.
    return ok && value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TNumberBox::fixup(QString &input) const { input = QString::number(OptionsRules::clampNumberBox(input)); }

int TNumberBox::valueFromText(const QString &text) const { return OptionsRules::clampNumberBox(text); }
