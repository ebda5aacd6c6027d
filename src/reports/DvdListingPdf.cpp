// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdListingPdf.h"

#include "DvdListingReport.h"
#include "base/MovaraError.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

MovaraError cannotWrite(const QString &path, const QString &reason)
{
    return MovaraError(QStringLiteral("Cannot write the file ") + QDir::toNativeSeparators(path)
                       + QStringLiteral(".\r") + reason);
}

} // namespace

void DvdListingPdf::write(const DvdListingReport &report, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Movara"));
        writer.setTitle(QStringLiteral("DVD Listing"));
        report.print(writer);
    }
    if (!file.commit())
        throw cannotWrite(path, file.errorString());
}
