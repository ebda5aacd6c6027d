// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
//
// The service's profile list (dvds.dod) into onlinelist, with the parental
// rules on (mode bit 1 clear) or off (bit 1 set).
#include "FuzzSupport.h"
#include "formats/ServiceLists.h"
#include "formats/TransferProgress.h"
#include "settings/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytesOf(data, size);
    if (input.isEmpty())
        return 0;
    OnlineListRules rules;
    rules.hideAdult = !(input[0] & 2);
    rules.adultMpaaLevel = (uchar(input[0]) >> 2) % 5;
    const QString path = Fuzz::writeInput(QStringLiteral("dvds.dod"), Fuzz::exchangeFileOf(input));
    static const auto settings = SettingsStore::openIni(Fuzz::home() + QStringLiteral("Movara.ini"));
    NoTransferProgress progress;
    Fuzz::inRolledBackTransaction([&] { ProcessProfileList(path, Fuzz::dataModule(), rules, progress, *settings); });
    return 0;
}
