// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "MovaraApplication.h"

#include "MovaraError.h"
#include "Seam.h"

#include <exception>

MovaraApplication::MovaraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Movara"));
    setOrganizationName(QStringLiteral("Quillmark Software"));
}

bool MovaraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

void showCurrentException()
{
    try {
        throw;
    } catch (const MovaraError &e) {
        Seam::showError(e.text());
    } catch (const std::exception &e) {
        Seam::showError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Nothing else is thrown today; a stray one must not end the program.
        Seam::showError(QStringLiteral("An unexpected error occurred."));
    }
}
