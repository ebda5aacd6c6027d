// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "GTestQt.h"
#include "ServiceFixtures.h"
#include "base/MovaraError.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// Runs f and returns the text of the MovaraError it throws; fails the test
// when it throws nothing.
inline QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const MovaraError &e) {
        return e.text();
    }
    ADD_FAILURE() << "no MovaraError was thrown";
    return QString();
}

inline QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

inline QByteArray fileBytes(const QString &path) { return Fixtures::readFile(path); }
