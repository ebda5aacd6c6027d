// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "BoundedMetafile.h"

#include "MetafileDecoder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QtEndian>

namespace {

using Outcome = MetafileDrawing::Outcome;

// Reads exactly count bytes before the deadline; false when the child ends
// or the time runs out first.
bool readExactly(QProcess &child, char *out, qint64 count, const QDeadlineTimer &deadline)
{
    // Data already buffered must be taken before waiting, because waitForReadyRead reports only
    // new data and fails once the child has ended. A read of 0 bytes just goes round again.
    while (count > 0) {
        if (child.bytesAvailable() == 0 && !child.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        const qint64 got = child.read(out, count);
        if (got < 0)
            return false;
        out += got;
        count -= got;
        if (deadline.hasExpired() && count > 0)
            return false;
    }
    return true;
}

// Waits for the exit within what is left of the deadline. A child still running then is killed and
// counts as TooLong, so a read that failed on time ends up here as TooLong too. A crash has no
// usable exit code and gives NotDrawn.
Outcome outcomeOfExit(QProcess &child, const QDeadlineTimer &deadline)
{
    if (child.state() != QProcess::NotRunning && !child.waitForFinished(int(deadline.remainingTime()))) {
        child.kill();
        child.waitForFinished(-1);
        return Outcome::TooLong;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return Outcome::NotDrawn;
    switch (child.exitCode()) {
    case 0:
        return Outcome::Drawn;
    case MetafileBounds::ExitTooLong:
        return Outcome::TooLong;
    case MetafileBounds::ExitTooLarge:
        return Outcome::TooLarge;
    default:
        return Outcome::NotDrawn;
    }
}

} // namespace

QString metafileChildProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("movara-tool"));
}

MetafileDrawing drawMetafileBounded(const QByteArray &data)
{
    MetafileDrawing result;
    if (data.isEmpty())
        return result;
    // One deadline covers start, header, pixels and exit: time spent in one step is missing from
    // the next.
    const QDeadlineTimer deadline(MetafileBounds::WaitMilliseconds);
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(metafileChildProgram(), {MetafileBounds::ChildCommand});
    if (!child.waitForStarted(int(deadline.remainingTime())))
        return result;
    child.write(data);
    // The child sees the end of its input only once this channel is closed; the data still pending
    // is written first.
    child.closeWriteChannel();

    const auto endChild = [&] {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(-1);
        }
    };
    char header[8];
    if (!readExactly(child, header, sizeof header, deadline)) {
        result.outcome = outcomeOfExit(child, deadline);
        if (result.outcome == Outcome::Drawn)
            result.outcome = Outcome::NotDrawn;    // it said nothing
        endChild();
        return result;
    }
    const qint32 width = qFromLittleEndian<qint32>(header);
    const qint32 height = qFromLittleEndian<qint32>(header + 4);
    // The sizes come from the child, so they are checked before they decide an allocation.
    if (width <= 0 || height <= 0 || width > MetafileMaxSide || height > MetafileMaxSide) {
        endChild();
        return result;
    }
    // The share is reserved before the image is allocated. Widening to qint64 first keeps the
    // product from overflowing int; 200 x 100 pixels ask for 80000 bytes.
    result.memory = PictureMemory::reserve(qint64(width) * height * 4);
    QImage image = result.memory ? QImage(width, height, QImage::Format_ARGB32) : QImage();
    if (image.isNull()) {
        endChild();
        result.memory.reset();
        result.outcome = Outcome::TooLarge;
        return result;
    }
    bool complete = true;
    // An ARGB32 line is width * 4 bytes with no padding, so each one is read straight into the
    // image.
    for (int y = 0; y < height && complete; ++y)
        complete = readExactly(child, reinterpret_cast<char *>(image.scanLine(y)), qint64(width) * 4, deadline);
    // Receiving all pixels is not enough: the exit code must also say 0. Conversely, exit 0 after
    // too few lines becomes NotDrawn below.
    result.outcome = outcomeOfExit(child, deadline);
    endChild();
    if (!complete && result.outcome == Outcome::Drawn)
        result.outcome = Outcome::NotDrawn;
    if (result.outcome != Outcome::Drawn) {
        result.memory.reset();
        return result;
    }
    result.image = std::move(image);
    return result;
}
