// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class IOnlineHost;
class ServiceLocations;

// "Update Tables from QMS": downloads the three name tables and the profile
// list, and only when all four arrived merges them in order. The main window
// is disabled meanwhile. Main thread only.
namespace TableUpdate {

inline const QString RetrieveFailedMessage = QStringLiteral("Unable to retrieve files from QMS.");
inline const QString CompleteMessage = QStringLiteral("Update successfull.");

// A failed or refused download shows RetrieveFailedMessage, with the reason
// and its technical account as the details, and merges nothing; a cancelled
// one ends the update silently. A merge that fails ends the update after its own message (or
// propagates its MovaraError); the merges before it stay. True when all four
// files were merged.
bool UpdateTables(IOnlineHost &host, ServiceLocations &locations);

}
