// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "PictureRules.h"
#include "TQMPicture.h"
#include "widgets/LeftClick.h"

#include <QColor>
#include <QImage>
#include <QWidget>

// The picture control: shows one picture, scaled by the fit rules, over an
// optional background colour, and reports facts about the picture and its
// file. Loading never raises anything: a missing or undecodable file leaves
// the control empty. User-interface thread only.
class TQMImage : public QWidget
{
    Q_OBJECT
public:
    using JpegPerformance = TQMPicture::JpegPerformance;
    using JpegPixelFormat = TQMPicture::JpegPixelFormat;
    enum class ProgressStage { Starting, Running, Ending };
    Q_ENUM(ProgressStage)

    // A 105 x 105 control with an empty picture.
    explicit TQMImage(QWidget *parent = nullptr);

    // --- the picture ------------------------------------------------------
    const TQMPicture &Picture() const { return m_picture; }
    // Assigning copies the picture (an empty one empties the control).
    void setPicture(const TQMPicture &picture);
    // Loads a file into the picture by its extension; the names stay as they are.
    bool loadPicture(const QString &fileName);
    void clearPicture() { setPicture(TQMPicture()); }

    QString ImageName() const { return m_imageName; }
    // Sets PictureName too and loads the file; movie and sound names are never loaded.
    void setImageName(const QString &name);
    QString PictureName() const { return m_pictureName; }
    // Sets ImageName too, loads nothing.
    void setPictureName(const QString &name);

    // --- drawing ----------------------------------------------------------
    bool Stretch() const { return m_fit.stretch; }
    void setStretch(bool on);
    bool StretchRatio() const { return m_fit.stretchRatio; }
    void setStretchRatio(bool on);
    bool Center() const { return m_fit.center; }
    void setCenter(bool on);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool Transparent() const { return m_transparent; }
    void setTransparent(bool on);
    // An invalid colour is "none": no background is painted.
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    bool IncrementalDisplay() const { return m_incrementalDisplay; }
    void setIncrementalDisplay(bool on) { m_incrementalDisplay = on; }
    // Where the picture is drawn in the control.
    QRect destinationRect() const;

    // --- JPEG options -----------------------------------------------------
    JpegPerformance JPEGPerformance() const { return m_jpegPerformance; }
    void setJPEGPerformance(JpegPerformance performance);
    bool JPEGSaveSmooth() const { return m_jpegSaveSmooth; }
    void setJPEGSaveSmooth(bool on);
    int JPEGSaveQuality() const { return m_jpegSaveQuality; }
    void setJPEGSaveQuality(int quality);          // kept within 1..100
    // 8-bit output quantises JPEG pictures to 236 colours.
    JpegPixelFormat JPEGPixelFormat() const { return m_jpegPixelFormat; }
    void setJPEGPixelFormat(JpegPixelFormat format);
    bool GrayScale() const { return m_grayScale; }
    void setGrayScale(bool on) { m_grayScale = on; }

    // --- facts (read-only) ------------------------------------------------
    int BitsPerPixel() const { return m_bitsPerPixel; }
    QString CompressionType() const { return m_compressionType; }
    QString PictureType() const { return PictureRules::pictureTypeText(m_pictureName); }
    qint64 PictureSize() const;
    int PictureWidth() const;
    int PictureHeight() const;
    int PictureRatio() const { return PictureRules::pictureRatio(width(), PictureWidth()); }

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void OnProgress(TQMImage::ProgressStage stage, int percentDone, bool redrawNow, const QRect &rect,
                    const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void pictureChanged();
    void progress(ProgressStage stage, int percent, bool redrawNow);
    bool loadInto(const QString &fileName);
    TQMPicture::JpegSettings jpegSettingsFor(const TQMPicture &picture) const;
    void applyJpegSettings();
    void updateOpacity();

    TQMPicture m_picture;
    QImage m_display;           // the picture with its transparency applied
    QImage m_scaled;            // m_display at the size last drawn
    QString m_imageName;
    QString m_pictureName;
    PictureRules::Fit m_fit;
    bool m_autoSize = false;
    bool m_transparent = false;
    QColor m_color;
    bool m_incrementalDisplay = false;
    bool m_drawing = false;
    LeftClick m_click;

    JpegPerformance m_jpegPerformance = JpegPerformance::BestQuality;
    JpegPixelFormat m_jpegPixelFormat = JpegPixelFormat::Colour24;
    bool m_jpegSaveSmooth = false;
    int m_jpegSaveQuality = 75;
    bool m_grayScale = false;
    int m_bitsPerPixel = 0;
    QString m_compressionType;
};
