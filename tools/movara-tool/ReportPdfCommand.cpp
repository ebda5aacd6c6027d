// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ToolCommand.h"
#include "ToolSupport.h"

#include "base/AppFolders.h"
#include "database/TDataMod.h"
#include "reports/DvdListingPdf.h"
#include "reports/DvdListingReport.h"

#include <QDir>

namespace {

// Writes the DVD listing of the collection to a PDF file. The rows of the collection report become
// a DvdListingReport, which is the source of both the PDF and the counts printed afterwards.
int reportPdf(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // An empty name is refused, and so is one with a leading dash, which keeps a mistyped option
    // from becoming a file name.
    if (args.size() != 1 || args.first().isEmpty() || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: movara-tool report-pdf OUT.pdf\n";
        return 2;
    }
    const AppFolders folders = AppFolders::fromEnvironment();
    // Read-only in place of the default upgrade access, as a report has no need to change the
    // catalogue.
    const auto dataMod = openDataModule(folders, TDataMod::Access::ReadOnly);
    const DvdListingReport report = DvdListingReport::fromRows(dataMod->runCollectionReport());
    DvdListingPdf::write(report, args.first());
    out << "written: " << QDir::toNativeSeparators(args.first()) << " (" << report.lines().size()
        << " DVDs, " << report.pageCount() << " pages)\n";
    return 0;
}

const ToolCommandRegistration registration{ToolCommand{
    QStringLiteral("report-pdf"), QStringLiteral("report-pdf OUT.pdf"),
    QStringLiteral("write the DVD listing report of the whole collection to a PDF file"), reportPdf}};

} // namespace
