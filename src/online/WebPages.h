// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <QUrl>

// The web pages the "&Online" menu opens in the browser. The maker's pages
// use the installation's site address, never the redirected service address.
namespace WebPages {

inline const QString CollectorsEditionSuffix = QStringLiteral(": Collector's Edition");
// The pages under the maker's site address.
inline const QString MovaraPagePath = QStringLiteral("movara/index.shtml");
inline const QString RequestPagePath = QStringLiteral("movara/beta/request.shtml");

QUrl makerMainSite(const QString &makerSite);
QUrl movaraPage(const QString &makerSite);
QUrl bugOrEnhancementPage(const QString &makerSite);

// The title search text: the title without a trailing ": Collector's
// Edition" (exact), then "+(" year ")" when the year is not 0.
QString movieSearchText(const QString &title, int productionYear);
// The movie-database search address + "Title?" + the search text, the title
// percent-encoded so that blanks, "&", "#" and "+" reach the site as typed.
QUrl movieSearchAddress(const QString &searchAddress, const QString &title, int productionYear);

}
