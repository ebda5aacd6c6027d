// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The profile file (.doi) and the contribution file (.ddf), read into the
// catalogue. Mode bit 1 set: a contribution file, whose leading fields are
// read before its profile record.
#include "FuzzSupport.h"
#include "formats/ExchangeReader.h"
#include "formats/ProfileFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytesOf(data, size);
    if (input.isEmpty())
        return 0;
    const bool contribution = input[0] & 2;
    const QString path = Fuzz::writeInput(QStringLiteral("0123456789.doi"), Fuzz::exchangeFileOf(input));
    Fuzz::inRolledBackTransaction([&] {
        if (!contribution) {
            ImportProfileFile(path, Fuzz::dataModule());
            return;
        }
        ExchangeReader reader;
        reader.OpenExchangeFile(path);
        reader.ReadInteger();       // format
        reader.ReadString();        // contributor name
        reader.ReadString();        // contributor link
        ReadProfileRecord(reader, Fuzz::dataModule());
    });
    return 0;
}
