// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ServicePages.h"

#include "WebPages.h"
#include "base/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Builds the three HTML pages of a service tree from one set of facts and writes them below a root
// folder. writeAll calls the three page builders, and each of them wraps a title and ready-made
// paragraphs in the shared page frame and opens with the same count and time line. Titles are
// escaped in the frame, but bodies go in as they are, so a builder must escape outside text itself
// before it reaches a paragraph.
QByteArray page(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>%1</title>\n</head>\n<body>\n<h1>%1</h1>\n%2</body>\n</html>\n")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

QString paragraph(const QString &text) { return QStringLiteral("<p>%1</p>\n").arg(text); }

QString publishedLine(const ServicePages::Facts &facts)
{
    // The count is filled in first; it holds only digits, so the second arg() can find no stray
    // place marker in it.
    return paragraph(QStringLiteral("%1 DVD profiles, published %2.")
                         .arg(facts.profiles)
                         .arg(facts.published.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

void writePage(const QString &path, const QByteArray &bytes)
{
    // A page path may name a subfolder of the root, which has to exist before the file can be
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeWholeFile(path, bytes);
}

} // namespace

namespace ServicePages {

QByteArray mainPage(const Facts &facts)
{
    // The links use the same relative paths that writeAll writes to, so they resolve from
    // index.html at the root.
    return page(QStringLiteral("Movara profile service"),
                publishedLine(facts)
                    + paragraph(QStringLiteral("<a href=\"%1\">About this service and Movara</a> &middot; "
                                               "<a href=\"%2\">Requests and corrections</a>")
                                    .arg(WebPages::MovaraPagePath, WebPages::RequestPagePath)));
}

QByteArray movaraPage(const Facts &facts)
{
    // Both choices are finished HTML: the fixed phrase needs no escaping, while a given address is
    // escaped here, so "a&b" shows up as "a&amp;b".
    const QString address = facts.baseAddress.isEmpty()
        ? QStringLiteral("the address this page was served from, without \"movara/index.shtml\"")
        : QStringLiteral("<code>%1</code>").arg(facts.baseAddress.toHtmlEscaped());
    return page(QStringLiteral("Movara"),
                publishedLine(facts)
                    + paragraph(QStringLiteral(
                        "Movara keeps a catalogue of the DVDs you own. This service offers DVD profiles with "
                        "their cover scans: add a DVD by its UPC, browse the profiles with Online, View DVD "
                        "Profiles..., and refresh the ones that changed."))
                    + paragraph(QStringLiteral("To use this service, set the installation setting "
                                               "<code>Installation/ServiceBaseAddress</code> to %1.")
                                    .arg(address)));
}

QByteArray requestPage(const Facts &facts)
{
    return page(QStringLiteral("Requests and corrections"),
                publishedLine(facts)
                    + paragraph(QStringLiteral(
                        "To offer a DVD profile this service lacks, or to correct one, enter or unlock it in "
                        "Movara and send it with Online, Contribute DVD Profile.... Each contribution is checked "
                        "before it is published; the next publication carries it, and Refresh Updated Profiles "
                        "brings it to every installation.")));
}

void writeAll(const QString &root, const Facts &facts)
{
    // Names are appended to root without a separator: "out" instead of "out/" would write
    // "outindex.html".
    writePage(root + QStringLiteral("index.html"), mainPage(facts));
    writePage(root + WebPages::MovaraPagePath, movaraPage(facts));
    writePage(root + WebPages::RequestPagePath, requestPage(facts));
}

} // namespace ServicePages
