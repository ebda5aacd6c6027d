// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// movara-make-advert OUT: writes Movara's own advertisement file (the build
// puts it beside the executables as default.qad).
#include "DefaultAdvertisement.h"
#include "base/MovaraError.h"
#include "settings/InstallationSettings.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

// Builds the bytes of the default advertisement around the maker's site address from the default
// installation settings and writes them to the one path given. A wrong number of arguments ends
// with exit code 2, a MovaraError with its text on stderr and exit code 1.
int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first;
    // offscreen lets a build without a display run it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1) {
        std::fputs("usage: movara-make-advert OUT.qad\n", stderr);
        return 2;
    }
    try {
        const QByteArray bytes = DefaultAdvertisement::build(InstallationSettings::defaults().makerSiteAddress);
        // QSaveFile replaces OUT only in commit(), so a failed or short write leaves an earlier
        // file as it was.
        QSaveFile out(args.first());
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            throw MovaraError(QStringLiteral("Cannot write %1: %2").arg(args.first(), out.errorString()));
    } catch (const MovaraError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
