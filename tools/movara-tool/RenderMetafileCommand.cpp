// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ProcessLimits.h"
#include "ToolCommand.h"

#include "base/MovaraError.h"
#include "images/BoundedMetafile.h"
#include "images/MetafileDecoder.h"
#include "images/TQMPicture.h"

#include <QFile>
#include <QtEndian>

#include <cstdio>

namespace {

// The program's side of this is drawMetafileBounded (images/BoundedMetafile.h).
int renderMetafile(const QStringList &args, QTextStream &, QTextStream &err)
{
    // Input and output are the standard streams, so there is no file name to accept.
    if (!args.isEmpty()) {
        err << "usage: movara-tool render-metafile < FILE.wmf > PIXELS\n";
        return 2;
    }
    // Before a byte of the metafile is read.
    limitThisProcess(MetafileBounds::CpuMilliseconds, MetafileBounds::ExitTooLong, MetafileBounds::MemoryBytes);

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("The metafile cannot be read: %1").arg(in.errorString()));
    // One byte more than the limit is asked for: a file of exactly MaxFileSize passes, and a
    // longer one is recognised without reading it to its end.
    const QByteArray data = in.read(TQMPicture::MaxFileSize + 1);
    if (data.size() > TQMPicture::MaxFileSize)
        return MetafileBounds::ExitTooLarge;

    // The size callback returns false both for a picture over the bound and for a header that
    // could not be written; this flag tells the two apart afterwards.
    bool tooLarge = false;
    // Kept from the size callback, because the line callback receives only a pointer to the
    // pixels.
    int width = 0;
    const bool drawn = renderWindowsMetafile(
        data,
        [&](int w, int h) {
            // The pixels alone must leave room for libwmf's own work.
            if (qint64(w) * h * 4 >= MetafileBounds::MemoryBytes) {
                // The product above is made in 64 bits: 30000 by 30000 pixels need 3600000000
                // bytes, more than an int can hold.
                tooLarge = true;
                return false;
            }
            width = w;
            // The reader needs the size before the first line. A picture of 640 by 480 starts with
            // the bytes 80 02 00 00 E0 01 00 00 on any machine.
            char header[8];
            qToLittleEndian<qint32>(w, header);
            qToLittleEndian<qint32>(h, header + 4);
            return std::fwrite(header, 1, sizeof header, stdout) == sizeof header;
        },
        [&](const QRgb *line) { std::fwrite(line, sizeof(QRgb), size_t(width), stdout); });
    // Tested before drawn, so that a refusal for size gets its own exit code and not the general
    // error.
    if (tooLarge)
        return MetafileBounds::ExitTooLarge;
    if (!drawn)
        throw MovaraError(QStringLiteral("The metafile cannot be drawn."));
    // The last lines may still sit in the stdio buffer; flushing here lets a failure to write them
    // become an error instead of being lost at exit.
    if (std::fflush(stdout) != 0)
        throw MovaraError(QStringLiteral("The picture cannot be handed back."));
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("render-metafile"), QStringLiteral("render-metafile < FILE.wmf > PIXELS"),
    QStringLiteral("draw a Windows metafile within 2 s of CPU time and 256 MB: width, height (32-bit little-endian) "
                   "and ARGB32 lines on stdout; exit 3 over the time bound, 4 over the memory bound"),
    renderMetafile}};

} // namespace
