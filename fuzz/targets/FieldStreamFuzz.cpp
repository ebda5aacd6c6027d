// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The field stream: a script of reads over an exchange file. The input is a
// count n of script bytes (up to 63), n script bytes, then an exchange-file
// input (FuzzSupport.h); each script byte picks the next read.
#include "FuzzSupport.h"
#include "formats/ExchangeReader.h"
#include "formats/ServiceFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytesOf(data, size);
    if (input.isEmpty())
        return 0;
    const int steps = std::min<int>(uchar(input[0]) & 63, int(input.size()) - 1);
    const QByteArray script = input.mid(1, steps);
    const QString path = Fuzz::writeInput(QStringLiteral("stream.bin"), Fuzz::exchangeFileOf(input.mid(1 + steps)));
    IsServiceFile(path);
    Fuzz::expectingMovaraErrors([&] {
        ExchangeReader reader;
        reader.OpenExchangeFile(path);
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        for (const char op : script) {
            switch (uchar(op) % 9) {
            case 0: reader.ReadTag(); break;
            case 1: reader.ReadByte(); break;
            case 2: reader.ReadInteger(); break;
            case 3: reader.ReadDateTime(); break;
            case 4: reader.ReadString(); break;
            case 5: reader.ReadStringBytes(); break;
            case 6: {
                const qint32 count = reader.ReadInteger();
                reader.checkSize(count);
                reader.CopyBytes(count, sink);
                sink.seek(0);
                break;
            }
            case 7: {
                const qint32 count = reader.ReadInteger();
                reader.checkCount(count, 2);
                reader.SkipBytes(count);
                break;
            }
            default: reader.requireIntactEnd(); break;
            }
        }
    });
    return 0;
}
