// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Names that come from outside (a service list, a profile, a listing, a
// bundle's file name) before they become part of a file path.
namespace SafeFileName {
// No path separator ("/", "\", ":"), no "..", no control character, not
// empty and not ".".
bool isSafe(const QString &name);
// Throws MovaraError naming the UPC unless isSafe(upc).
void requireSafeUpc(const QString &upc);

// Why a UPC from outside cannot be used: it must be safe as a file name and
// fit the UPC column, for a UPC cut to the column would name another DVD.
enum class UpcFault { None, Empty, NotAFileName, TooLong };
UpcFault upcFault(const QString &upc);
// Throws MovaraError naming the UPC unless upcFault(upc) is None.
void requireUsableUpc(const QString &upc);
}
