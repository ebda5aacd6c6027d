// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "AdvertisementTypes.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class AdvertisementFileReader;

// Composes the frames of an advertisement into two 24-bit buffers of the panel's
// size, the frame buffer and the text layer, both allocated once and reused.
// Texts need a QGuiApplication (fonts). Use on one thread (the user-interface
// thread, inside the animation's hand-offs).
class AdvertisementComposer
{
public:
    // The frame buffer starts teal.
    AdvertisementComposer();

    // Fills the frame buffer with teal.
    void beginFrame();

    // Draws every step of `file` for `frame`, in file order, over the frame
    // buffer. pointer: the mouse in the panel's coordinates, none when the mouse
    // is not over the panel. Stops before the next step once stopRequested
    // returns true. Afterwards currentLink() and overLink() describe the link
    // under the pointer, if any. Throws MovaraError when a picture it needs
    // cannot be read (GetResource); the steps before it stay drawn.
    void drawSteps(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer,
                   const std::function<bool()> &stopRequested = {});

    // beginFrame() and drawSteps() in one.
    void composeFrame(AdvertisementFileReader &file, int frame, std::optional<QPoint> pointer);

    const QImage &frameBuffer() const { return m_frame; }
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

    QImage m_frame;
    QImage m_textLayer;
    QString m_currentLink;
    bool m_overLink = false;
};
