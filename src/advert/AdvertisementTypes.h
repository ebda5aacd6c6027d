// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "images/PictureMemory.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

// The values of an advertisement file as the player uses them. Colours are
// kept in the file's form, 0x00BBGGRR (red in the low byte).

struct AdvertisementHeader
{
    int32_t versionMajor = 0;
    int32_t versionMinor = 0;
    int32_t frameCount = 1;
    int32_t frameTime = 250;            // milliseconds per frame
    uint32_t linkColour = 0;
    bool linkBold = false;
    bool linkItalic = false;
    bool linkUnderline = false;
};

enum class AdvertisementStepKind { Fill = 1, Picture = 2, Text = 3 };

struct AdvertisementStep
{
    int kind = 0;                       // low byte of the stored word
    int32_t firstFrame = 0;
    int32_t lastFrame = 0;              // never below firstFrame
    int32_t resource = -1;              // tag 1
    QString text;                       // tag 2
    uint32_t colour = 0;                // tag 3: main colour
    uint32_t colour2 = 0x00800000;      // tag 3: second gradient colour (navy)
    int fillMode = 0;                   // tag 4, low byte
    QString fontName = QStringLiteral("Arial");   // tag 5
    int fontSize = 10;                  // points, 16-bit signed
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QPoint startPosition;               // tag 6
    QPoint endPosition;
    int startTransparency = 0;          // tag 7, percent, 16-bit unsigned
    int endTransparency = 0;
    bool link = false;                  // tag 8
    QString linkAddress;

    bool drawsOn(int frame) const { return firstFrame <= frame && frame <= lastFrame; }
};

// A decoded resource. Kind 1 is a JPEG picture, kept as a 24-bit image (left
// empty when it does not fit under the picture memory ceiling); any other
// kind keeps its bytes, which no step uses.
struct AdvertisementResource
{
    int kind = 0;
    QImage picture;                     // Format_RGB888 for kind 1
    PictureMemory::SharePtr memory;     // what the picture holds of the ceiling
    QByteArray data;                    // other kinds

    bool isPicture() const { return kind == 1 && !picture.isNull(); }
};
