// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "WebPages.h"

namespace {

// Builds the addresses the browser opens, and the movie search as plain text and as an address,
// both from the same title and year helpers. Paths are joined without adding a slash, so the site
// address must end in one.
QString searchTitle(const QString &title)
{
    if (title.endsWith(WebPages::CollectorsEditionSuffix))
        return title.chopped(WebPages::CollectorsEditionSuffix.size());
    return title;
}

QString yearPart(int productionYear)
{
    return productionYear != 0 ? QStringLiteral("+(%1)").arg(productionYear) : QString();
}

} // namespace

namespace WebPages {

QUrl makerMainSite(const QString &makerSite) { return QUrl(makerSite); }

QUrl movaraPage(const QString &makerSite) { return QUrl(makerSite + MovaraPagePath); }

QUrl bugOrEnhancementPage(const QString &makerSite)
{
    return QUrl(makerSite + RequestPagePath);
}

QString movieSearchText(const QString &title, int productionYear)
{
    return searchTitle(title) + yearPart(productionYear);
}

QUrl movieSearchAddress(const QString &searchAddress, const QString &title, int productionYear)
{
    // Only the title is encoded: "Heat & Dust" of 1983 ends as "Title?Heat%20%26%20Dust+(1983)".
    const QByteArray encoded = searchAddress.toUtf8() + "Title?" + QUrl::toPercentEncoding(searchTitle(title))
        + yearPart(productionYear).toLatin1();
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

}
