// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QIcon>

// The two small pictures of the sort buttons: a triangle pointing down and
// one pointing up, 6 by 6 pixels. Each call draws a new picture; the caller
// keeps it (a QGuiApplication must exist).
namespace SortArrowPictures {
constexpr int Size = 6;
QIcon down();
QIcon up();
}
