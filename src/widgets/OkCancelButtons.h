// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;

// The right-aligned "OK" (default) and "Cancel" pair of a small dialog, named
// btnOK and btnCancel and owned by dialog; row is the layout to place.
struct OkCancelButtons
{
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QHBoxLayout *row = nullptr;

    static OkCancelButtons create(QWidget *dialog);
};
