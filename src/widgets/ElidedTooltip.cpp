// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ElidedTooltip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

// Both functions let the control's own tooltip win and rely on the caller to say whether its text
// is elided; neither measures anything.
QString elidedHint(const QWidget &control, bool elided, const QString &whole)
{
    if (!control.toolTip().isEmpty())
        return control.toolTip();
    return elided ? whole : QString();
}

bool showElidedTooltip(QWidget &control, QEvent *event, bool elided, const QString &whole)
{
    if (event->type() != QEvent::ToolTip || !control.toolTip().isEmpty())
        return false;
    if (elided)
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), whole, &control);
    else
        QToolTip::hideText();
    // Also true when nothing is elided: hiding any tip was the answer.
    return true;
}
