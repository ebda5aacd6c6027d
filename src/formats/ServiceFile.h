// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "ExchangeWriter.h"

#include <QString>
#include <QStringList>

// True when the file at path is a well-formed exchange file by its header: its
// length field equals its size on disk and the signature is "Quillmark
// Software", case included. Never throws; a missing or unreadable file is false.
bool IsServiceFile(const QString &path);
// The same test of the bytes of a whole file held in memory.
bool IsServiceData(const QByteArray &data);

// The base addresses of a redirect file ("redirect.qms"), in file order;
// entries that are no "http://" address ending in "/" are dropped, and so are
// those beyond the first 1048576 characters of addresses kept. Throws
// MovaraError when the file cannot be read or is damaged.
QStringList ReadRedirectFile(const QString &path);

// Writes a redirect file listing the addresses in order (none is allowed: an
// installation then keeps its own base address). Written under a temporary
// name and put in place; throws MovaraError with the file system's message.
void WriteRedirectFile(const QString &path, const QStringList &addresses, FileSync sync = FileSync::EachFile);
