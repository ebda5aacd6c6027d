// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AdvertisementTypes.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class AdvertisementFileReader;

// Composes the frames of an advertisement into 24-bit buffers of the panel's
// size, allocated once and reused: two frame buffers, taken in turn so that
// the frame last handed out (a shared copy of frameBuffer()) can stay on the
// screen while the next one is drawn, and the text layer. Texts need a
// QGuiApplication (fonts). Use on one thread at a time (the animation
// thread); a QPainter on a QImage is safe there.
//
// A frame may draw at most MaxStepsPerFrame steps and MaxTextPerFrame
// characters of text: the reader bounds what a file may hold, this bounds the
// work of one frame.
class AdvertisementComposer
{
public:
    static constexpr int MaxStepsPerFrame = 1024;
    static constexpr int64_t MaxTextPerFrame = 16384;

    // The frame buffer starts teal.
    AdvertisementComposer();

    // Takes the other frame buffer and fills it with teal.
    void beginFrame();

    // Draws every step of `file` for `frame`, in file order, over the frame
    // buffer. pointer: the mouse in the panel's coordinates, none when the mouse
    // is not over the panel. Stops before the next step once stopRequested
    // returns true. Afterwards currentLink() and overLink() describe the link
    // under the pointer, if any. Throws MovaraError when a picture it needs
    // cannot be read (GetResource); the steps before it stay drawn. Throws it
    // before drawing anything when the frame would draw more steps or text
    // than a frame may.
    void drawSteps(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer,
                   const std::function<bool()> &stopRequested = {});

    // beginFrame() and drawSteps() in one.
    void composeFrame(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer);

    const QImage &frameBuffer() const { return m_frames[m_current]; }
    // The address of the link text under the pointer; empty when there is none.
    const QString &currentLink() const { return m_currentLink; }
    bool overLink() const { return m_overLink; }

private:
    struct LinkState
    {
        QString address;
        bool over = false;
    };
    void fillRect(int left, int top, int right, int bottom, QRgb colour);
    void drawFill(const AdvertisementStep &step);
    void drawPicture(const AdvertisementStep &step, AdvertisementFileReader &file);
    void drawText(const AdvertisementStep &step, int frame, const AdvertisementHeader &header,
                  std::optional<QPoint> pointer, LinkState &link);
    void blendTextLayer(QRgb key, int transparency);
    void checkWork(const AdvertisementFileReader &file, int frame) const;
    QImage &buffer() { return m_frames[m_current]; }

    QImage m_frames[2];
    int m_current = 0;
    QImage m_textLayer;
    QString m_currentLink;
    bool m_overLink = false;
};
