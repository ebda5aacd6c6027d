// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "ParentalPassword.h"

#include "LegacyScramble.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>
#include <optional>

namespace {

// Holds the parental password as empty, plain or hashed, and checks typed text against it.
// fromStored picks the kind from the settings text, fromPlain takes a new password, and storedForm
// turns a plain one into the hashed text that hash() builds and parse() takes apart. Passwords are
// compared in upper case, so a hash made from text in another case would never match.
const QString Scheme = QStringLiteral("pbkdf2-sha256");
// Limits how long a damaged or edited iteration count in the settings can keep a password check
// busy.
constexpr int MaxIterations = 50000000;

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    // An empty result from a failed derive ends here, as its size differs from the 32 bytes parse
    // insists on.
    if (a.size() != b.size())
        return false;
    // Differences are gathered over all bytes instead of stopping at the first, so the time does
    // not depend on where the texts differ.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// OpenSSL's PBKDF2 is several times faster than Qt's, which re-keys its HMAC
// on every round; the user waits for it at every password prompt.
QByteArray derive(const QString &upperCase, const QByteArray &salt, int iterations)
{
    const QByteArray password = upperCase.toUtf8();
    QByteArray key(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), int(key.size()), reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return QByteArray();  // never equal to a stored 32-byte hash
    return key;
}

struct ParsedHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

std::optional<ParsedHash> parse(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // '$' is not in the base64 alphabet, so a well-formed text splits into exactly scheme,
    // iterations, salt and hash.
    if (parts.size() != 4 || parts.at(0) != Scheme)
        return std::nullopt;
    bool ok = false;
    ParsedHash p;
    p.iterations = parts.at(1).toInt(&ok);
    if (!ok || p.iterations < 1 || p.iterations > MaxIterations)
        return std::nullopt;
    p.salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    p.hash = QByteArray::fromBase64(parts.at(3).toLatin1());
    if (p.salt.isEmpty() || p.hash.size() != 32)
        return std::nullopt;
    return p;
}

} // namespace

ParentalPassword ParentalPassword::fromStored(const QString &stored, const QByteArray &legacyKey)
{
    ParentalPassword p;
    if (stored.isEmpty())
        return p;
    // Only the prefix is tested here. A damaged hash therefore stays Hashed and matches nothing,
    // instead of turning into "no password".
    if (stored.startsWith(Scheme + QLatin1Char('$'))) {
        p.m_kind = Kind::Hashed;
        p.m_stored = stored;
        return p;
    }
    // Legacy text becomes a Plain password, which is why the next storedForm call produces a hash.
    // If nothing is left after trimming, it counts as no password.
    const QString plain = LegacyScramble::unscramble(stored, legacyKey);
    return plain.isEmpty() ? ParentalPassword() : fromPlain(plain.toUpper());
}

ParentalPassword ParentalPassword::fromPlain(const QString &upperCase)
{
    ParentalPassword p;
    if (upperCase.isEmpty())
        return p;
    p.m_kind = Kind::Plain;
    p.m_plain = upperCase;
    return p;
}

bool ParentalPassword::matches(const QString &typed) const
{
    const QString upper = typed.toUpper();
    switch (m_kind) {
    // With no password set nothing matches, not even empty input; callers have to ask isEmpty
    // first.
    case Kind::Empty:
        return false;
    case Kind::Plain:
        return constantTimeEqual(upper.toUtf8(), m_plain.toUtf8());
    case Kind::Hashed: {
        // The salt and iteration count come from the stored text, so hashes made with another
        // count keep working when Iterations changes.
        const auto parsed = parse(m_stored);
        // A damaged stored hash never matches.
        return parsed && constantTimeEqual(derive(upper, parsed->salt, parsed->iterations), parsed->hash);
    }
    }
    return false;
}

QString ParentalPassword::storedForm() const
{
    if (m_kind == Kind::Empty)
        return QString();
    // Hashing waits until the text is first needed. The result is cached because a fresh random
    // salt would give a different text on each call.
    if (m_stored.isEmpty()) {
        QByteArray salt(SaltBytes, Qt::Uninitialized);
        // The salt is filled as 32-bit words, 16 / 4 = 4 of them, so SaltBytes must remain a
        // multiple of 4.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SaltBytes / 4);
        m_stored = hash(m_plain, salt, Iterations);
    }
    return m_stored;
}

// The order of the parts and the separator must agree with parse, and the text must begin with the
// prefix fromStored looks for.
QString ParentalPassword::hash(const QString &upperCase, const QByteArray &salt, int iterations)
{
    return Scheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(derive(upperCase, salt, iterations).toBase64());
}
