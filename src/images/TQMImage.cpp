// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "TQMImage.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

// Holds one decoded picture and paints it from two derived images, a display copy and a scaled
// copy. Loaders and the setters that affect the look change their field and then call
// pictureChanged(), which rebuilds the display copy, the opacity and the reported facts and asks
// for a repaint. paintEvent() makes the scaled copy on demand and reuses it until the target size
// changes or pictureChanged() drops it. New code that alters m_picture must end in
// pictureChanged() too, or the old pixels stay on show.
TQMImage::TQMImage(QWidget *parent) : QWidget(parent)
{
    resize(105, 105);
}

void TQMImage::setPicture(const TQMPicture &picture)
{
    m_picture = picture;
    // The copy is decoded again when its settings differ from the control's: a JPEG decoded for
    // BestSpeed is redone in a control set to BestQuality.
    m_picture.setJpegSettings(jpegSettingsFor(m_picture));
    pictureChanged();
}

bool TQMImage::loadPicture(const QString &fileName)
{
    const bool loaded = loadInto(fileName);
    pictureChanged();
    return loaded;
}

bool TQMImage::loadInto(const QString &fileName)
{
    progress(ProgressStage::Starting, 0, false);
    TQMPicture picture;
    const bool loaded = picture.loadFromFile(fileName, jpegSettingsFor(picture));
    // Assigned on failure as well, so a failed load replaces the old picture with an empty one.
    m_picture = picture;
    progress(ProgressStage::Ending, 100, loaded);
    return loaded;
}

void TQMImage::setImageName(const QString &name)
{
    m_imageName = name;
    m_pictureName = name;
    m_picture.clear();
    pictureChanged();
    // Paints the emptied control at once, because update() alone would leave the old picture
    // visible until the load below had finished.
    repaint();
    if (name.isEmpty() || !QFileInfo::exists(name) || PictureRules::isMovieName(name)
        || PictureRules::isSoundName(name))
        return;
    loadInto(name);
    pictureChanged();
}

void TQMImage::setPictureName(const QString &name)
{
    m_pictureName = name;
    m_imageName = name;
}

TQMPicture::JpegSettings TQMImage::jpegSettingsFor(const TQMPicture &picture) const
{
    // Starts from the picture's own settings so that its grayscale flag survives; the control
    // supplies the other three.
    TQMPicture::JpegSettings settings = picture.jpegSettings();
    settings.performance = m_jpegPerformance;
    settings.smoothing = m_jpegSaveSmooth;
    settings.pixelFormat = m_jpegPixelFormat;
    return settings;
}

void TQMImage::applyJpegSettings()
{
    if (m_picture.kind() != TQMPicture::Kind::Jpeg)
        return;
    m_picture.setJpegSettings(jpegSettingsFor(m_picture));
    pictureChanged();
}

void TQMImage::setStretch(bool on)
{
    // Only a change clears the other flag. With stretchRatio on and stretch off, setStretch(false)
    // leaves stretchRatio on, while setStretch(true) turns it off.
    if (on != m_fit.stretch)
        m_fit.stretchRatio = false;
    m_fit.stretch = on;
    pictureChanged();
}

void TQMImage::setStretchRatio(bool on)
{
    if (on != m_fit.stretchRatio)
        m_fit.stretch = false;
    m_fit.stretchRatio = on;
    pictureChanged();
}

void TQMImage::setCenter(bool on)
{
    if (on == m_fit.center)
        return;
    m_fit.center = on;
    pictureChanged();
}

void TQMImage::setAutoSize(bool on)
{
    m_autoSize = on;
    pictureChanged();
}

void TQMImage::setTransparent(bool on)
{
    if (on == m_transparent)
        return;
    m_transparent = on;
    pictureChanged();
}

void TQMImage::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    pictureChanged();
}

void TQMImage::setJPEGPerformance(JpegPerformance performance)
{
    m_jpegPerformance = performance;
    applyJpegSettings();
}

void TQMImage::setJPEGSaveSmooth(bool on)
{
    m_jpegSaveSmooth = on;
    applyJpegSettings();
}

// Out-of-range values are clamped, so 0 becomes 1 and 250 becomes 100. The value lasts until the
// next pictureChanged(), which puts back 75 or the JPEG's estimate.
void TQMImage::setJPEGSaveQuality(int quality) { m_jpegSaveQuality = std::clamp(quality, 1, 100); }

void TQMImage::setJPEGPixelFormat(JpegPixelFormat format)
{
    m_jpegPixelFormat = format;
    applyJpegSettings();
}

QRect TQMImage::destinationRect() const
{
    return PictureRules::destinationRect(size(), m_picture.size(), m_fit);
}

qint64 TQMImage::PictureSize() const
{
    // Measures the file that PictureName names, not the picture held, so setPictureName() alone
    // can change the result.
    const QFileInfo info(m_pictureName);
    return !m_pictureName.isEmpty() && info.isFile() ? info.size() : 0;
}

int TQMImage::PictureWidth() const
{
    if (PictureRules::isMovieName(m_pictureName) || PictureRules::isSoundName(m_pictureName))
        return 0;
    return m_picture.width();
}

int TQMImage::PictureHeight() const
{
    if (PictureRules::isMovieName(m_pictureName) || PictureRules::isSoundName(m_pictureName))
        return 0;
    return m_picture.height();
}

void TQMImage::pictureChanged()
{
    m_compressionType.clear();
    m_bitsPerPixel = 0;
    m_jpegSaveQuality = 75;
    m_jpegSaveSmooth = false;

    // On a visible control resize() runs resizeEvent(), and with it updateOpacity(), while
    // m_display still holds the old picture. The updateOpacity() call further down corrects that
    // once m_display is new.
    if (m_autoSize && m_picture.width() > 0 && m_picture.height() > 0)
        resize(m_picture.size());

    m_display = m_picture.image();
    if (m_transparent && m_picture.kind() == TQMPicture::Kind::Bitmap && !m_display.isNull()) {
        // A transparent bitmap shows through where it has its bottom-left colour.
        QImage masked = m_display.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = masked.pixel(0, masked.height() - 1);
        for (int y = 0; y < masked.height(); ++y) {
            // scanLine() detaches the shared pixels, so m_picture keeps its original image. With
            // an opaque white corner, each 0xFFFFFFFF pixel becomes 0, which is fully transparent.
            auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x)
                if (line[x] == key)
                    line[x] = 0;
        }
        m_display = masked;
    }
    // paintEvent() compares sizes only, so without this a new picture of the same size would be
    // drawn with the old pixels.
    m_scaled = QImage();
    updateOpacity();

    // A change made while paintEvent() is drawing must not schedule another paint.
    if (!m_drawing)
        update();

    switch (m_picture.kind()) {
    case TQMPicture::Kind::Bitmap:
        m_bitsPerPixel = m_picture.bitsPerPixel();
        break;
    case TQMPicture::Kind::Jpeg: {
        // Copies the JPEG's own values over the defaults set above, so a smoothing choice just
        // applied to it is not lost.
        const TQMPicture::JpegSettings &jpeg = m_picture.jpegSettings();
        m_jpegSaveQuality = m_picture.jpegQuality();
        m_jpegSaveSmooth = jpeg.smoothing;
        m_grayScale = m_picture.jpegGrey();
        m_jpegPerformance = jpeg.performance;
        m_compressionType = QString::number(m_picture.jpegQuality()) + QLatin1Char('%');
        m_bitsPerPixel = m_picture.bitsPerPixel();
        break;
    }
    default:
        break;
    }
}

// Opaque only when the painted area covers the whole control, so that Qt need
// not paint what lies under it.
void TQMImage::updateOpacity()
{
    const bool covered = !m_display.isNull() && !m_display.hasAlphaChannel()
        && destinationRect().contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, m_color.isValid() || covered);
}

void TQMImage::progress(ProgressStage stage, int percent, bool redrawNow)
{
    if (m_incrementalDisplay && redrawNow
        && PictureRules::extensionOf(m_pictureName).toUpper() != QLatin1String(".GIF"))
        repaint();
    Q_EMIT OnProgress(stage, percent, redrawNow, QRect(QPoint(0, 0), m_picture.size()), QString());
}

void TQMImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_color.isValid())
        painter.fillRect(event->rect(), m_color);
    if (m_display.isNull())
        return;
    // The destructor clears m_drawing on each way out, including the early return for an empty
    // target.
    struct DrawingMark
    {
        bool &mark;
        explicit DrawingMark(bool &m) : mark(m) { mark = true; }
        ~DrawingMark() { mark = false; }
    } drawing(m_drawing);

    const QRect target = destinationRect();
    if (target.isEmpty())
        return;
    // The target already has the wanted proportions, so the scaling ignores the aspect ratio. At
    // equal sizes the display copy is shared without resampling.
    if (m_scaled.size() != target.size())
        m_scaled = m_display.size() == target.size()
            ? m_display
            : m_display.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target.topLeft(), m_scaled);
}

void TQMImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateOpacity();
}

void TQMImage::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
    QWidget::mousePressEvent(event);
}

void TQMImage::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_click.release(event, rect());
    QWidget::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked();
}

void TQMImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler calls mousePressEvent(), so the second press of a double click reaches
    // m_click too, before doubleClicked() goes out.
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
