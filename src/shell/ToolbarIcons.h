// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QIcon>
#include <QString>

// The toolbar's pictures, drawn by the program: one per toolbar button name.
QIcon toolbarIcon(const QString &buttonName);
