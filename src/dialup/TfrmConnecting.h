// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QWidget>

// The small borderless notice "Connecting to Quillmark Software...", on top
// and centred, while the service base address is resolved. Shown and painted
// at once on creation; destroyed when the resolution ends.
class TfrmConnecting : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmConnecting(QWidget *parent = nullptr);

    static const QString Text;
};
