// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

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
