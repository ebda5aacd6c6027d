// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "OkCancelButtons.h"

#include "NamedWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

// Makes the buttons children of the dialog but returns the row without a parent, so the caller
// must add it to a layout; the clicks are left for the caller to connect.
OkCancelButtons OkCancelButtons::create(QWidget *dialog)
{
    OkCancelButtons b;
    b.ok = named(new QPushButton(QStringLiteral("OK"), dialog), "btnOK");
    b.ok->setDefault(true);
    b.cancel = named(new QPushButton(QStringLiteral("Cancel"), dialog), "btnCancel");
    b.row = new QHBoxLayout;
    b.row->addStretch(1);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    return b;
}
