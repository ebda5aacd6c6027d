// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "OnlineListRules.h"

#include <QDateTime>
#include <QString>
#include <optional>

class ITransferProgress;
class SettingsStore;
class TDataMod;

// Replaces onlinelist with the entries of the profile list at path, leaving
// out what the rules leave out, and reports progress on the task and total
// bars. An entry whose UPC cannot be used (empty, unsafe as a file name,
// longer than the UPC column) is passed over; after the list was stored one
// warning says how many were and why. After a complete read the seam's "now"
// is written to DVDListLastReceived and returned, for the caller to keep in
// memory.
//
// Emptying and refilling are one transaction: whatever fails, the old list
// stays as it was. A list of a later format shows its error, and the result
// is then empty; a damaged or short stream or a count the file cannot hold
// throws MovaraError. Either way DVDListLastReceived is unchanged.
std::optional<QDateTime> ProcessProfileList(const QString &path, TDataMod &dataMod, const OnlineListRules &rules,
                                            ITransferProgress &progress, SettingsStore &settings);

// Add every name of the table file that the table lacks (names cut to the
// column width, then compared by their Unicode case fold), with new IDs by the
// catalogue's rule. Existing rows are never changed. All in one transaction:
// on failure (MovaraError) no name of the file has been added.
void ProcessActorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
void ProcessDirectorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
void ProcessStudioTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
