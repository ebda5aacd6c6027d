// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// The rules of the picture control that need no window.
namespace PictureRules {

// The extension of a file name with its dot ("" when there is none).
QString extensionOf(const QString &fileName);

// "Bitmap", "JPEG", ... by extension; any other extension upper-cased
// followed by " File".
QString pictureTypeText(const QString &fileName);

// Movie and sound names are never loaded as pictures.
bool isMovieName(const QString &fileName);
bool isSoundName(const QString &fileName);

struct Fit
{
    bool stretch = false;
    bool stretchRatio = false;
    bool center = false;
};
// Where a picture of size `picture` is drawn in a control of size `control`.
QRect destinationRect(QSize control, QSize picture, const Fit &fit);

// The control's width in percent of the picture's width, 0 without a picture width.
int pictureRatio(int controlWidth, int pictureWidth);

} // namespace PictureRules
