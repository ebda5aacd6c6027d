// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class QEvent;
class QWidget;

// The tooltip of a control that elides its text (TElidingLabel,
// TElidingComboBox): its own tooltip, else the whole text while elided.
QString elidedHint(const QWidget &control, bool elided, const QString &whole);
// Answers a tooltip event for such a control with the whole text; false
// (nothing done) for any other event or when the control has a tooltip of
// its own, which then shows as usual.
bool showElidedTooltip(QWidget &control, QEvent *event, bool elided, const QString &whole);
