// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The cover image bundle (.dos), unpacked into the images folder.
#include "FuzzSupport.h"
#include "formats/ImageBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::writeInput(QStringLiteral("0123456789.dos"), Fuzz::exchangeFileOf(Fuzz::bytesOf(data, size)));
    Fuzz::expectingMovaraErrors(
        [] { UnpackImageBundle(Fuzz::home(), QStringLiteral("0123456789"), Fuzz::folders().images); });
    return 0;
}
