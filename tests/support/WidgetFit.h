// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QStringList>

class QWidget;

// What a person would find wrong with the controls under `root` as they are
// on screen now: a control cut by the edge of a container it sits in, two
// sibling controls drawn over each other, a caption, button text or list
// entry that does not fit its control (elided text with the full text as
// tooltip counts as fitting). Only controls that are shown are judged; the
// inner parts of lists, grids, edit boxes and tab bars are the toolkit's.
// Each problem is one line naming the control by its object name or text.
QStringList fitProblems(QWidget *root);
