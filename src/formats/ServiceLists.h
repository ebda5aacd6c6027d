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
// bars. After a complete read the seam's "now" is written to
// DVDListLastReceived and returned, for the caller to keep in memory.
//
// A list of a later format shows its error; the result is then empty and the
// setting unchanged. A damaged or short stream, a count the file cannot hold
// or an unsafe UPC throws MovaraError: the rows stored before stay, the
// setting is unchanged. onlinelist is emptied before the file is opened.
std::optional<QDateTime> ProcessProfileList(const QString &path, TDataMod &dataMod, const OnlineListRules &rules,
                                            ITransferProgress &progress, SettingsStore &settings);

// Add every name of the table file that the table lacks (names compared
// ignoring the case of a to z, after cutting to the column width), with new
// IDs by the catalogue's rule. Existing rows are never changed. On failure
// (MovaraError) the rows added before stay.
void ProcessActorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
void ProcessDirectorTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
void ProcessStudioTable(const QString &path, TDataMod &dataMod, ITransferProgress &progress);
