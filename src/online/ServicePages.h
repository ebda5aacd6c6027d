// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The plain web pages a service tree carries for the "&Online" menu: the
// main site (index.html), the Movara page and the request page, at the paths
// the menu opens under the maker's site address.
namespace ServicePages {

struct Facts
{
    int profiles = 0;
    QDateTime published;
    QString baseAddress;  // empty when the publication names none
};

QByteArray mainPage(const Facts &facts);
QByteArray movaraPage(const Facts &facts);
QByteArray requestPage(const Facts &facts);

// Writes the three pages under root (ends with "/"). Throws MovaraError with
// the file system's reason.
void writeAll(const QString &root, const Facts &facts);

} // namespace ServicePages
