// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QDialog>

// A lookup dialog that is centred on the screen when shown and hears when it
// gains and loses activation: its own sub-dialogs take activation away, which
// is when its record filter is switched off.
class TActivatingDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

public Q_SLOTS:
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}

protected:
    bool event(QEvent *event) override;
};
