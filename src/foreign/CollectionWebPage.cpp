// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "CollectionWebPage.h"

#include "ForeignCovers.h"
#include "ForeignValues.h"
#include "base/MovaraError.h"
#include "database/TDataMod.h"
#include "database/Vocabulary.h"
#include "formats/SafeFileName.h"
#include "images/JpegEncoder.h"
#include "profile/ProfileTexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace CollectionWebPage {

namespace {

// Builds a static HTML table of the collection together with a folder of files it links to.
// exportCollection creates the folder, writes the stylesheet, then walks the rows: thumbnail
// stores a scaled cover in the folder while the table row is appended to a string in memory. The
// page itself is written last, after the files it refers to. The script sorts by the data-title,
// data-year and data-number attributes that exportCollection puts on the rows, and the stylesheet
// draws its arrows from the aria-sort attribute the script sets, so these names must change
// together.
const char Stylesheet[] = R"(body { font-family: sans-serif; margin: 2em; color: #222; background: #fafafa; }
h1 { font-size: 1.5em; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; padding: 0.3em 0.6em; border-bottom: 1px solid #ddd; vertical-align: middle; }
th { background: #00707a; color: white; }
th[data-sort] { cursor: pointer; }
th[aria-sort="ascending"]::after { content: " \25B2"; }
th[aria-sort="descending"]::after { content: " \25BC"; }
td.number, td.year { text-align: right; }
img { display: block; max-width: 80px; max-height: 112px; }
tr:nth-child(even) td { background: #f0f4f4; }
)";

// Sorts the rows by the clicked column's data field; a second click turns the order round.
const char Script[] = R"(document.querySelectorAll('th[data-sort]').forEach(function (head) {
  head.addEventListener('click', function () {
    var key = head.getAttribute('data-sort');
    var body = document.querySelector('tbody');
    var rows = Array.prototype.slice.call(body.rows);
    var up = head.getAttribute('aria-sort') !== 'ascending';
    document.querySelectorAll('th[data-sort]').forEach(function (h) { h.removeAttribute('aria-sort'); });
    head.setAttribute('aria-sort', up ? 'ascending' : 'descending');
    rows.sort(function (a, b) {
      var x = a.getAttribute('data-' + key), y = b.getAttribute('data-' + key);
      var c = key === 'title' ? x.localeCompare(y) : Number(x) - Number(y);
      return up ? c : -c;
    });
    rows.forEach(function (r) { body.appendChild(r); });
  });
});
)";

void writeText(const QString &path, const QByteArray &bytes) { ForeignCovers::writeFile(path, bytes); }

// The thumbnail's file name inside the folder, or empty when the DVD has no readable cover.
QString thumbnail(const CollectionRow &row, const QString &imagesFolder, const QString &folder)
{
    // The UPC becomes part of a path for both reading and writing, so one that is unfit as a file
    // name is turned away before a file is opened.
    if (!SafeFileName::isSafe(row.upc()))
        return QString();
    // imagesFolder must end with a separator, because the UPC is appended directly: "covers/"
    // gives "covers/<UPC>f.jpg".
    QFile cover(imagesFolder + row.upc() + QStringLiteral("f.jpg"));
    // The size is checked before readAll, so an oversized file is not loaded into memory.
    if (!cover.open(QIODevice::ReadOnly) || cover.size() > ForeignCovers::MaxFileSize)
        return QString();
    const QImage picture = ForeignCovers::pictureOf(cover.readAll());
    if (picture.isNull())
        return QString();
    const QString name = row.upc() + QStringLiteral(".jpg");
    // The picture is fitted into 80 x 112 with its proportions kept, so one side may come out
    // shorter: 600 x 600 becomes 80 x 80. A picture smaller than the box is enlarged.
    writeText(folder + QLatin1Char('/') + name,
              encodeJpeg(picture.scaled(ThumbnailWidth, ThumbnailHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation), 85));
    return name;
}

// Folder and file are encoded separately and joined afterwards, since encoding the joined path
// would turn its "/" into "%2F". "My DVDs_files" and "style.css" give "My%20DVDs_files/style.css".
// The link is relative, so the page and its folder must be moved together.
QString href(const QString &folderName, const QString &file)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(folderName) + '/' + QUrl::toPercentEncoding(file));
}

} // namespace

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // A single pass over the source text means the "&" of a reference just written is not escaped
    // again. With both kinds of quote replaced, the result fits attribute values as well as
    // element text.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString filesFolder(const QString &pagePath)
{
    // completeBaseName drops just the last suffix: "my.films.html" gives "my.films_files". A
    // relative page path is resolved against the current directory.
    const QFileInfo page(pagePath);
    return page.absolutePath() + QLatin1Char('/') + page.completeBaseName() + QStringLiteral("_files");
}

int exportCollection(const QString &pagePath, TDataMod &dataMod, const QString &imagesFolder)
{
    const QString folder = filesFolder(pagePath);
    // Links need the bare folder name, while the files are written through the full path.
    const QString folderName = QFileInfo(folder).fileName();
    // mkpath also succeeds when the folder exists already, so exporting again to the same page
    // works.
    if (!QDir().mkpath(folder))
        throw MovaraError(QStringLiteral("Cannot create folder \"%1\".").arg(QDir::toNativeSeparators(folder)));
    writeText(folder + QStringLiteral("/style.css"), QByteArray(Stylesheet));

    QString rows;
    int count = 0;
    dataMod.forEachCollection(TDataMod::CollectionOrder::ByName, [&](const CollectionRow &row) {
        const QString image = thumbnail(row, imagesFolder, folder);
        const std::array<int, 3> genres{row.integer(Col::GENRE_ID1), row.integer(Col::GENRE_ID2), row.integer(Col::GENRE_ID3)};
        QString director;
        if (const std::optional<DirectorRow> d = dataMod.findDirector(row.integer(Col::DIRECTOR_ID)))
            director = d->fullName;
        const int year = row.integer(Col::PRODUCTION_YEAR);
        const int number = row.integer(Col::COLLECTION_NUMBER);
        const int minutes = row.integer(Col::RUNNING_TIME);
        // The attributes hold the plain numbers the script compares. A missing year is 0 here and
        // sorts before the known years, although its cell further down is blank.
        rows += QStringLiteral("<tr data-title=\"%1\" data-year=\"%2\" data-number=\"%3\">")
                    .arg(escaped(row.name()))
                    .arg(year)
                    .arg(number);
        // A DVD without a thumbnail still gets an empty cell; otherwise its other eight cells
        // would slide one column to the left under the nine heads.
        rows += image.isEmpty() ? QStringLiteral("<td></td>")
                                : QStringLiteral("<td><img src=\"%1\" alt=\"\"></td>").arg(escaped(href(folderName, image)));
        // One arg call with all the strings fills the places in a single pass, so a "%2" inside a
        // title stays as it is in this cell.
        rows += QStringLiteral("<td>%1</td><td class=\"year\">%2</td><td class=\"number\">%3</td><td>%4</td>"
                               "<td>%5</td><td>%6</td><td>%7</td><td>%8</td></tr>\n")
                    .arg(escaped(row.name()), year > 0 ? QString::number(year) : QString(),
                         number > 0 ? QString::number(number) : QString(),
                         escaped(row.upc().size() == Width::Upc ? ForeignValues::shownUpc(row.upc()) : row.upc()),
                         escaped(ProfileTexts::nestedList(genres, [](int code) { return ProfileTexts::genre(code); })),
                         escaped(director), escaped(ProfileTexts::mpaa(row.integer(Col::MPAA_ID))),
                         minutes > 0 ? escaped(ProfileTexts::runningTime(minutes)) : QString());
        ++count;
    });

    // The same bytes serve for the hash and for the script element. A browser hashes exactly what
    // stands between the script tags, so even a line break added there would keep the script from
    // running.
    const QByteArray script(Script);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(script, QCryptographicHash::Sha256).toBase64());
    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    // The policy has no default-src, so the stylesheet and the thumbnails still load.
    page += QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"script-src 'sha256-%1'; "
                           "object-src 'none'; base-uri 'none'; form-action 'none'\">\n")
                .arg(hash);
    page += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    page += QStringLiteral("<title>My DVD Collection</title>\n");
    page += QStringLiteral("<link rel=\"stylesheet\" href=\"%1\">\n</head>\n<body>\n")
                .arg(escaped(href(folderName, QStringLiteral("style.css"))));
    // The number of DVDs is known after the walk, which is why the rows are gathered in a string
    // of their own before the top of the page is put together.
    page += QStringLiteral("<h1>My DVD Collection</h1>\n<p>%1 DVDs</p>\n").arg(count);
    // Title is marked ascending from the start because the walk ran by name; the first click on it
    // therefore sorts descending. A head without data-sort gets no click handler.
    page += QStringLiteral("<table>\n<thead><tr><th></th><th data-sort=\"title\" aria-sort=\"ascending\">Title</th>"
                           "<th data-sort=\"year\">Year</th><th data-sort=\"number\">Number</th><th>UPC</th>"
                           "<th>Genres</th><th>Director</th><th>Rating</th><th>Running Time</th></tr></thead>\n<tbody>\n");
    page += rows;
    // The script must stay plain ASCII: other characters would become different bytes in the UTF-8
    // page and no longer match the hash.
    page += QStringLiteral("</tbody>\n</table>\n<script>") + QString::fromLatin1(script)
          + QStringLiteral("</script>\n</body>\n</html>\n");
    writeText(pagePath, page.toUtf8());
    return count;
}

} // namespace CollectionWebPage
