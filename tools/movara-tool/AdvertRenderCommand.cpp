// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>
#include <QImageWriter>

namespace {

// Loads an advertisement file, has AdvertisementComposer draw one frame of it and saves the
// composer's frame buffer as a PNG. Bad arguments give the usage and exit code 2; a missing or
// unwritable file is thrown as a MovaraError.
int advertRender(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool numeric = false;
    // With a wrong number of arguments toInt is not called and numeric stays false, so the next
    // test covers that case too. Frames count from 1: "0" parses but is refused, "x" does not
    // parse.
    const int frame = args.size() == 3 ? args.at(1).toInt(&numeric) : 0;
    if (!numeric || frame < 1) {
        err << "usage: movara-tool advert-render FILE FRAME OUT.png\n";
        return 2;
    }
    const QString &path = args.at(0);
    AdvertisementFileReader file;
    if (!file.LoadAdvertisementFile(path))
        throw MovaraError(QStringLiteral("There is no advertisement file %1.").arg(QDir::toNativeSeparators(path)));

    AdvertisementComposer composer;
    composer.composeFrame(file, frame, std::nullopt);

    ReplacingFile png(args.at(2));
    png.openOrThrow();
    QImageWriter writer(&png, "png");
    // When the file itself has recorded a reason, the encoder's vaguer message is not thrown and
    // commitOrThrow is left to deal with the failure.
    if (!writer.write(composer.frameBuffer()) && png.reason().isEmpty())
        throw MovaraError(QStringLiteral("Cannot write file \"%1\": %2")
                              .arg(QDir::toNativeSeparators(args.at(2)), writer.errorString()));
    png.commitOrThrow();
    out << "frame " << frame << " of " << file.header().frameCount << ": " << args.at(2) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("advert-render"), QStringLiteral("advert-render FILE FRAME OUT.png"),
    QStringLiteral("compose one frame of an advertisement file (pointer outside the panel) as a 215 x 130 PNG"),
    advertRender}};

} // namespace
