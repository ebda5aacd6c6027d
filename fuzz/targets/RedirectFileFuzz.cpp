// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The redirect file (redirect.qms) and the header test the download applies.
#include "FuzzSupport.h"
#include "formats/ServiceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        Fuzz::writeInput(QStringLiteral("redirect.qms"), Fuzz::exchangeFileOf(Fuzz::bytesOf(data, size)));
    IsServiceFile(path);
    Fuzz::expectingMovaraErrors([&] { ReadRedirectFile(path); });
    return 0;
}
