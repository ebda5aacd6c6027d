// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ErrorDisplay.h"

#include "base/MovaraError.h"
#include "base/Seam.h"

#include <exception>

void showCurrentException()
{
    try {
        throw;
    } catch (const MovaraError &e) {
        Seam::showError(e.text(), e.detail());
    } catch (const std::exception &e) {
        Seam::showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Nothing else is thrown today; a stray one must not end the program.
        Seam::showError(QStringLiteral("An unexpected error occurred."));
    }
}
