// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QByteArray>
#include <QString>

// The parental-control password as the program holds it: never as plain text
// in the settings. The stored form is a self-describing salted PBKDF2-HMAC-SHA256
// hash of the upper-case password, "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// (salt and hash base64); the empty text means no password. A value in the
// legacy scrambled form is understood and rewritten as a hash on the next write.
class ParentalPassword
{
public:
    static constexpr int Iterations = 600000;
    static constexpr int SaltBytes = 16;

    ParentalPassword() = default;
    static ParentalPassword fromStored(const QString &stored, const QByteArray &legacyKey);
    // A password chosen in this run (already upper case).
    static ParentalPassword fromPlain(const QString &upperCase);

    bool isEmpty() const { return m_kind == Kind::Empty; }
    // The typed text is upper-cased first; comparison is constant-time.
    bool matches(const QString &typed) const;
    // The text to write; a hash is computed once and kept, so writing twice
    // writes the same text.
    QString storedForm() const;

    static QString hash(const QString &upperCase, const QByteArray &salt, int iterations);

private:
    enum class Kind { Empty, Plain, Hashed };
    Kind m_kind = Kind::Empty;
    QString m_plain;           // Kind::Plain only
    mutable QString m_stored;  // Kind::Hashed, or the cached hash of a plain password
};
