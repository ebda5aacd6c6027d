// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"

#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

namespace {

int advertRender(const QStringList &args, QTextStream &out, QTextStream &err)
{
    bool numeric = false;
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

    QSaveFile png(args.at(2));
    QImageWriter writer(&png, "png");
    if (!png.open(QIODevice::WriteOnly) || !writer.write(composer.frameBuffer()) || !png.commit())
        throw MovaraError(QStringLiteral("Cannot write %1: %2").arg(args.at(2), png.errorString()));
    out << "frame " << frame << " of " << file.header().frameCount << ": " << args.at(2) << "\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("advert-render"), QStringLiteral("advert-render FILE FRAME OUT.png"),
    QStringLiteral("compose one frame of an advertisement file (pointer outside the panel) as a 215 x 130 PNG"),
    advertRender}};

} // namespace
