// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "LoanStatus.h"

#include <QImage>

// The small pictures of the profile view, drawn here rather than shipped.
namespace ProfilePictures {

constexpr int StarSpacing = 12;
constexpr int StarCount = 9;
constexpr int StarSize = 11;

QImage star(bool lit);                 // StarSize x StarSize
QImage starStrip(bool lit);            // nine stars StarSpacing apart
QImage loanIcon(LoanIcon icon);        // 14 x 13

} // namespace ProfilePictures
