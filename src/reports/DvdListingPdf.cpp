// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "DvdListingPdf.h"

#include "DvdListingReport.h"
#include "base/MovaraError.h"
#include "base/ReplacingFile.h"

#include <QDir>
#include <QPdfWriter>

namespace {

// Prints the listing into a ReplacingFile through a QPdfWriter and commits the file once the
// writer is gone; a failed open or commit becomes a MovaraError that names the path in native form
// and gives the file's own reason.
MovaraError cannotWrite(const QString &path, const QString &reason)
{
    return MovaraError(QStringLiteral("Cannot write the file ") + QDir::toNativeSeparators(path)
                       + QStringLiteral(".\r") + reason);
}

} // namespace

void DvdListingPdf::write(const DvdListingReport &report, const QString &path)
{
    ReplacingFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file.reason());
    {
        // The inner block destroys the writer before commit(), so it no longer uses the file by
        // then. An exception from print() leaves the function without reaching commit().
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Movara"));
        writer.setTitle(QStringLiteral("DVD Listing"));
        report.print(writer);
    }
    if (!file.commit())
        throw cannotWrite(path, file.reason());
}
