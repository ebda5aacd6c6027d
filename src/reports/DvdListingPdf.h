// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

class DvdListingReport;

// Writes the DVD listing as a PDF file, through a temporary file in the same
// folder that is renamed into place, so a failure leaves no half-written file.
// Throws MovaraError when the file cannot be written.
namespace DvdListingPdf {
void write(const DvdListingReport &report, const QString &path);
}
