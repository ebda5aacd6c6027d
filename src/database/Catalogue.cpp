// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "Catalogue.h"

#include "SqlText.h"
#include "base/MovaraError.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace Catalogue {

// Resolves the catalogue's path, words the messages about a missing or unusable file, and builds
// an empty SQLite catalogue from the schema compiled into the program. provisionIfMissing runs the
// statements of schemaText in one transaction on a file under a temporary name, and renames that
// file only after the commit and close. Failures surface as MovaraError.
QString resolveAlias(const QString &alias, const QString &applicationFolder)
{
    if (alias.compare(Alias, Qt::CaseInsensitive) != 0)
        throw MovaraError(QStringLiteral("Unknown database alias: %1").arg(alias));
    // Plain concatenation, so the folder must end in its separator: "/data/" gives "/data/dvddb",
    // but "/data" would give "/datadvddb".
    return applicationFolder + DatabaseName;
}

QString schemaText()
{
    QFile f(QStringLiteral(":/movara/schema.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw MovaraError(QStringLiteral("The catalogue schema is missing from this program."));
    return QString::fromUtf8(f.readAll());
}

QString missingText(const QString &path)
{
    return QStringLiteral("There is no catalogue file %1.\r"
                          "To create an empty catalogue there, run \"movara-tool provision\" "
                          "and start Movara again.")
        .arg(path);
}

QString unusableText(const QString &path, const QString &fault)
{
    // Both values go in with a single arg call, so a "%2" inside the path is not taken for the
    // place of the fault.
    return QStringLiteral("The file %1 is not a usable catalogue: %2.\r"
                          "It was left as it is. Move it away or restore a backup; "
                          "\"movara-tool provision\" then creates an empty catalogue.")
        .arg(path, fault);
}

bool provisionIfMissing(const QString &path)
{
    if (QFileInfo::exists(path))
        return false;
    const QString partial = path + QStringLiteral(".new");
    // SQLite would open a file left by an earlier attempt and run the schema on top of what it
    // holds.
    QFile::remove(partial);
    const QString connection = QStringLiteral("movara-provision-") + QUuid::createUuid().toString();
    {
        // db and q live in this block because removeDatabase below needs every object using the
        // connection to be gone.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(partial);
        if (!db.open())
            throw MovaraError(SqlText::errorText(db.lastError()));
        QSqlQuery q(db);
        const auto fail = [&](const QSqlError &e) {
            const QString text = SqlText::errorText(e);
            db.close();
            QFile::remove(partial);
            return MovaraError(text);
        };
        if (!db.transaction())
            throw fail(db.lastError());
        for (const QString &statement : SqlText::splitStatements(schemaText())) {
            if (!q.exec(statement))
                throw fail(q.lastError());
        }
        if (!db.commit())
            throw fail(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // QFile::rename does not overwrite, so a catalogue that appeared at path in the meantime is
    // kept and this call fails.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw MovaraError(QStringLiteral("Unable to create the catalogue %1.").arg(path));
    }
    return true;
}

} // namespace Catalogue
