// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// The scrambled password form written by earlier installations: the password
// exclusive-or a 34-byte key, character by character, over
// max(length, key length) characters, a missing character counting as 0.
// Still read; never written again.
namespace LegacyScramble {
QString scramble(const QString &plain, const QByteArray &key);
// The same operation, then characters with a code of 32 or less are removed
// from both ends (the zero padding).
QString unscramble(const QString &stored, const QByteArray &key);
}
