// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "PictureRules.h"

#include <algorithm>
#include <cmath>

namespace PictureRules {

namespace {

// Only a-z change: the names are compared the way the file system shows them.
QString upperAZ(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return out;
}

bool extensionListed(const QString &fileName, const char *list)
{
    const QString ext = upperAZ(extensionOf(fileName));
    // The empty extension is ruled out first because every string contains the empty one.
    return !ext.isEmpty() && upperAZ(QString::fromLatin1(list)).contains(ext);
}

} // namespace

QString extensionOf(const QString &fileName)
{
    // Searches from the end, so "a.tar.gz" gives ".gz". A path separator or drive colon ends the
    // search, which keeps the dot of a folder out: "covers.old/front" gives an empty string.
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == QLatin1Char('.'))
            return fileName.mid(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            break;
    }
    return QString();
}

QString pictureTypeText(const QString &fileName)
{
    const QString ext = upperAZ(extensionOf(fileName));
    struct Known
    {
        const char *ext;
        const char *text;
    };
    static const Known known[] = {
        {".BMP", "Bitmap"},          {".JPG", "JPEG"},
        {".JPEG", "JPEG"},           {".GIF", "GIF"},
        {".ICO", "Icon"},            {".EMF", "Metafile"},
        {".WMF", "Metafile"},        {".MPG", "MPEG Movie"},
        {".MPEG", "MPEG Movie"},     {".MOV", "QuickTime Movie"},
        {".QT", "QuickTime Movie"},  {".AVI", "AVI Movie"},
        {".WAV", "WAV Audio File"},  {".MP3", "MP3 Audio File"},
    };
    for (const Known &k : known)
        if (ext == QLatin1String(k.ext))
            return QString::fromLatin1(k.text);
    // Drops the dot: "x.png" gives "PNG File", and a name without an extension gives " File".
    return ext.mid(1) + QStringLiteral(" File");
}

bool isMovieName(const QString &fileName) { return extensionListed(fileName, "*.mpg;*.mpeg;*.mov;*.qt;*.avi"); }

bool isSoundName(const QString &fileName) { return extensionListed(fileName, "*.wav;*.mp3"); }

// stretch wins over stretchRatio, and center matters only when stretch is off. Without center the
// picture sits at the top left corner.
QRect destinationRect(QSize control, QSize picture, const Fit &fit)
{
    const int W = control.width();
    const int H = control.height();
    const int w = picture.width();
    const int h = picture.height();
    if (fit.stretch)
        return QRect(0, 0, W, H);
    if (fit.stretchRatio) {
        // The smaller ratio makes the whole picture fit, and it may also enlarge. A 400 x 400
        // picture in a 200 x 300 control gets min(0.75, 0.5) = 0.5, so it becomes 200 x 200,
        // centred at (0, 50). A picture with an empty side keeps ratio 1, which avoids dividing by
        // zero.
        const double r = (w == 0 || h == 0) ? 1.0 : std::min(double(H) / h, double(W) / w);
        const int dw = int(std::lround(w * r));
        const int dh = int(std::lround(h * r));
        if (fit.center)
            return QRect((W - dw) / 2, (H - dh) / 2, dw, dh);
        return QRect(0, 0, dw, dh);
    }
    // A picture larger than the control gets a negative offset and sticks out evenly: 160 wide in
    // 100 starts at -30.
    if (fit.center)
        return QRect((W - w) / 2, (H - h) / 2, w, h);
    return QRect(0, 0, w, h);
}

int pictureRatio(int controlWidth, int pictureWidth)
{
    // Whole percent, rounded down: 150 over 400 gives 37.
    return pictureWidth == 0 ? 0 : controlWidth * 100 / pictureWidth;
}

} // namespace PictureRules
