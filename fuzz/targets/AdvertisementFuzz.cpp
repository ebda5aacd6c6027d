// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The advertisement file: loaded, then a few of its frames composed (with the
// pointer over the panel, so that links light up), pictures and all.
#include "AdvertisementLayout.h"
#include "FuzzSupport.h"
#include "advert/AdvertisementComposer.h"
#include "advert/AdvertisementFileReader.h"

#include <QCoreApplication>

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        Fuzz::writeInput(QStringLiteral("default.qad"), AdvertisementLayout::fileOf(Fuzz::bytesOf(data, size)));
    static AdvertisementComposer composer;
    Fuzz::expectingMovaraErrors([&] {
        AdvertisementFileReader file;
        if (!file.LoadAdvertisementFile(path))
            return;
        std::set<int> frames{1, std::max(1, file.header().frameCount)};
        for (size_t s = 0; s < file.steps().size() && frames.size() < 5; ++s)
            frames.insert(file.steps()[s].firstFrame);
        for (const int frame : frames)
            composer.composeFrame(file, frame, QPoint(20 + frame % 150, 10 + frame % 100));
    });
    // As the animation thread does: the font cache is trimmed by a timer.
    QCoreApplication::processEvents();
    return 0;
}
