// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// One of the service's name tables, merged into the catalogue: built three
// times, with MOVARA_NAME_TABLE 0 (actors.dod), 1 (directors.dod) and 2
// (studios.dod).
#include "FuzzSupport.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"

namespace {

struct NameTable
{
    const char *file;
    void (*process)(const QString &, TDataMod &, ITransferProgress &);
};

constexpr NameTable Tables[] = {
    {"actors.dod", ProcessActorTable},
    {"directors.dod", ProcessDirectorTable},
    {"studios.dod", ProcessStudioTable},
};
constexpr const NameTable &Table = Tables[MOVARA_NAME_TABLE];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path =
        Fuzz::writeInput(QString::fromLatin1(Table.file), Fuzz::exchangeFileOf(Fuzz::bytesOf(data, size)));
    NoTransferProgress progress;
    Fuzz::inRolledBackTransaction([&] { Table.process(path, Fuzz::dataModule(), progress); });
    return 0;
}
