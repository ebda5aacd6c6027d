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
}
