// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "PictureMemory.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Metafiles are drawn in a short-lived child process, `movara-tool
// render-metafile` from the executable's folder, which limits its own CPU
// time and memory before it decodes. The child reads the metafile on its
// standard input and writes the picture's width and height (two 32-bit
// little-endian integers) and then its ARGB32 lines on its standard output.
namespace MetafileBounds {

inline const QString ChildCommand = QStringLiteral("render-metafile");
// What the child may spend on one picture: CPU time, and memory on top of
// what it holds when it starts to decode.
constexpr int CpuMilliseconds = 2000;
constexpr qint64 MemoryBytes = qint64(256) * 1024 * 1024;
// How long the caller waits for the child in all, its start included, before
// it ends it: a child that stops without using CPU time is ended too.
constexpr int WaitMilliseconds = 3000;

// Exit codes of the child besides 0 (drawn) and 1 (not a metafile).
constexpr int ExitTooLong = 3;
constexpr int ExitTooLarge = 4;

} // namespace MetafileBounds

struct MetafileDrawing
{
    enum class Outcome {
        Drawn,
        NotDrawn,   // not a metafile, libwmf failed, or no child could be started
        TooLong,    // over the time bound
        TooLarge,   // over the memory bound, or past the picture memory ceiling
    };
    Outcome outcome = Outcome::NotDrawn;
    QImage image;                       // null unless Drawn
    PictureMemory::SharePtr memory;     // what the image holds of the ceiling
};

// Draws the metafile in the child and takes its pixels back. Blocks the
// calling thread (any thread) until the child has ended, for at most
// MetafileBounds::WaitMilliseconds. Never throws.
MetafileDrawing drawMetafileBounded(const QByteArray &data);

// The child's program: movara-tool beside this executable.
QString metafileChildProgram();
