// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "InstallationSettings.h"

#include "SettingsStore.h"

namespace {

// Keys are stored as hex text; a value of the wrong length or with a byte
// lacking the high bit (where one is required) falls back to the default.
QByteArray readKey(const SettingsStore &store, const QString &name, const QByteArray &fallback,
                   bool highBitRequired)
{
    // fromHex skips characters that are not hex digits, and a missing value reads as empty text,
    // so both show up only as a wrong length in the next test.
    const QByteArray key = QByteArray::fromHex(store.readString(name).toLatin1());
    // 34 bytes are 68 hex digits; a key of 33 or 35 bytes is dropped whole, not padded or cut.
    if (key.size() != 34)
        return fallback;
    if (highBitRequired) {
        // With the high bit set in the key byte, an ASCII character exclusive-or that byte is 0x80
        // or above, so scrambled text has no zero or control code within the key's length.
        for (char c : key)
            if ((static_cast<unsigned char>(c) & 0x80) == 0)
                return fallback;
    }
    return key;
}

QString readText(const SettingsStore &store, const QString &name, const QString &fallback)
{
    // readString returns its default only for a value stored with another type; a missing one
    // comes back empty. The second test is therefore what supplies the fallback for missing
    // values.
    const QString v = store.readString(name, fallback);
    return v.isEmpty() ? fallback : v;
}

// A limit is a whole number above zero; anything else keeps the default.
int readLimit(const SettingsStore &store, const QString &name, int fallback)
{
    // A stored 0 or -5 gives the fallback, so a limit cannot be switched off by setting it to
    // zero.
    const int value = store.readInteger(name, fallback);
    return value > 0 ? value : fallback;
}

} // namespace

// The transfer limits are not set here; they come from the member initialisers of TransferLimits.
InstallationSettings InstallationSettings::defaults()
{
    InstallationSettings s;
    s.factoryParentalPassword = QStringLiteral("MOVARA");
    // readKey returns its fallback without checking it, so a replacement default must itself be 34
    // bytes with the high bit set in each.
    s.legacyPasswordKey = QByteArray::fromHex(
        "c1f3a7d98ee5b2cc9fd0e8b4a6f1c3dd8a97e2bcd5a0f6c8b3e1d7a9c4f2b6e58d91");
    s.parentalCheckKey = QByteArray::fromHex(
        "5e2a91c7f04d8b36e1a95c2f70d4b8e3196fa2c05d7e81b4c3a96f0e2d58b17ac4e9");
    s.serviceBaseAddress = QStringLiteral("http://www.quillmarksoftware.com/");
    s.makerSiteAddress = QStringLiteral("http://www.quillmarksoftware.com/");
    s.movieSearchAddress = QStringLiteral("http://www.imdb.com/");
    s.contributionMailbox = QStringLiteral("contributions@quillmarksoftware.com");
    s.senderAddress = QStringLiteral("movara@quillmarksoftware.com");
    s.mailPort = 25;
    return s;
}

// Every field starts from defaults(), and one bad value replaces only that field, so a partly
// filled group still gives a complete result.
InstallationSettings InstallationSettings::read(const SettingsStore &store)
{
    const InstallationSettings d = defaults();
    InstallationSettings s;
    const QString factory = readText(store, InstallationKeys::FactoryPassword, d.factoryParentalPassword);
    // Upper-cased after the fallback is chosen, so the field is upper case from either source.
    s.factoryParentalPassword = factory.toUpper();
    s.legacyPasswordKey = readKey(store, InstallationKeys::LegacyPasswordKey, d.legacyPasswordKey, true);
    // This key goes into an HMAC, which takes any byte values, so the high bit is not required.
    s.parentalCheckKey = readKey(store, InstallationKeys::ParentalCheckKey, d.parentalCheckKey, false);
    s.serviceBaseAddress = readText(store, InstallationKeys::ServiceBaseAddress, d.serviceBaseAddress);
    s.makerSiteAddress = readText(store, InstallationKeys::MakerSiteAddress, d.makerSiteAddress);
    s.movieSearchAddress = readText(store, InstallationKeys::MovieSearchAddress, d.movieSearchAddress);
    s.contributionMailbox = readText(store, InstallationKeys::ContributionMailbox, d.contributionMailbox);
    s.senderAddress = readText(store, InstallationKeys::SenderAddress, d.senderAddress);
    // Ports are 1 to 65535; a stored 0 or 70000 gives the default port.
    const int port = store.readInteger(InstallationKeys::MailPort, d.mailPort);
    s.mailPort = (port > 0 && port < 65536) ? port : d.mailPort;
    const TransferLimits &l = d.transferLimits;
    s.transferLimits.connectSeconds = readLimit(store, InstallationKeys::TransferConnectSeconds, l.connectSeconds);
    s.transferLimits.stallSeconds = readLimit(store, InstallationKeys::TransferStallSeconds, l.stallSeconds);
    s.transferLimits.slowBytesPerSecond =
        readLimit(store, InstallationKeys::TransferSlowBytesPerSecond, l.slowBytesPerSecond);
    s.transferLimits.slowSeconds = readLimit(store, InstallationKeys::TransferSlowSeconds, l.slowSeconds);
    return s;
}
