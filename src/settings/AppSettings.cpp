// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "AppSettings.h"

#include "ParentalCheck.h"
#include "SettingNames.h"
#include "SettingsStore.h"
#include "base/Seam.h"

#include <QLocale>

namespace SN = SettingNames;

namespace {

// The short date and the long time format without its time-zone part: the
// stored text must read back with the same format.
QString dateTimeFormat(const QLocale &locale)
{
    QString time = locale.timeFormat(QLocale::LongFormat);
    // A US long format such as "h:mm:ss AP t" becomes "h:mm:ss AP"; the blank left at the end is
    // trimmed below.
    time.remove(QLatin1Char('t'));
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + time.trimmed();
}

// Qt reads a two-digit year as 19xx; a date of this setting lies within
// fifty years of today.
QDate withCentury(const QDate &date, const QString &dateFormat)
{
    // "yyyy" also contains "yy", so the four-digit form has to be ruled out separately. Dates read
    // with a full year pass through unchanged.
    if (!date.isValid() || dateFormat.contains(QLatin1String("yyyy")) || !dateFormat.contains(QLatin1String("yy")))
        return date;
    const int first = Seam::now().date().year() - 50;
    // The result lies in the hundred years that begin at first. With a clock in 2025, first is
    // 1975: year 90 becomes 1990 and stays, while 24 becomes 1924, lies before 1975 and moves to
    // 2024.
    int year = first - first % 100 + date.year() % 100;
    if (year < first)
        year += 100;
    return QDate(year, date.month(), date.day());
}

} // namespace

SettingsReadResult readAllSettings(const SettingsStore &store)
{
    SettingsReadResult result;
    AppSettings &s = result.settings;
    // Read first, because the password decoding and the parental check below take their keys from
    // it.
    s.installation = InstallationSettings::read(store);

    // The fallbacks here and below repeat the member initialisers of GeneralSettings and
    // AppSettings, so a changed default has to be changed in both places.
    s.maxRenters = store.readInteger(SN::MaxRenters, 4);
    s.loanDefaultPeriod = store.readInteger(SN::LoanDefaultPeriod, 2);
    s.loanIncreaseOnWeekend = store.readBoolean(SN::LoanIncreaseOnWeekend, true);
    s.defaultRegion = store.readInteger(SN::DefaultRegion, 1);
    s.defaultANF = store.readInteger(SN::DefaultANF, 0);
    s.rememberPosition = store.readBoolean(SN::RememberPosition, false);
    s.showYearInTitleList = store.readBoolean(SN::ShowYearInTitleList, false);
    s.imageQuality = store.readInteger(SN::ImageQuality, 0);

    // The raw text is kept beside the decoded password because the check is computed over the
    // stored form.
    const QString storedPassword = store.readString(SN::PCPassword);
    s.pcPassword = ParentalPassword::fromStored(storedPassword, s.installation.legacyPasswordKey);
    s.pcHIC = store.readBoolean(SN::PCHIC, true);
    s.pcHIOL = store.readBoolean(SN::PCHIOL, true);
    s.pcADMPAA = store.readInteger(SN::PCADMPAA, 4);
    s.pcADGenre = store.readBoolean(SN::PCADGenre, true);

    s.connectWhen = store.readInteger(SN::ConnectWhen, 0);
    s.dunEntry = store.readString(SN::DUNEntry);
    s.dunUseDefaults = store.readBoolean(SN::DUNUseDefaults, true);
    s.dunUser = store.readString(SN::DUNUser);
    s.mailServer = store.readString(SN::MailServer);
    s.mailUserID = store.readString(SN::MailUserID);
    s.contributorName = store.readString(SN::ContributorName);
    s.contributorLink = store.readString(SN::ContributorLink);

    const QString expected = ParentalCheck::value(storedPassword, s.pcHIC, s.pcHIOL,
                                                  s.installation.parentalCheckKey);
    if (expected != store.readString(SN::PCCRC)) {
        // Without a stored password the reset happens silently, but parentalReset is still set, so
        // the caller can tell.
        if (!storedPassword.isEmpty())
            Seam::showError(ParentalCorruptedMessage);
        s.pcPassword = ParentalPassword::fromPlain(s.installation.factoryParentalPassword);
        s.pcHIC = true;
        s.pcHIOL = true;
        s.pcADMPAA = 4;
        s.pcADGenre = true;
        result.parentalReset = true;
    }
    return result;
}

void writeParentalSettings(SettingsStore &store, const AppSettings &s)
{
    // Taken once, so that the text written and the text that goes into the check value are
    // identical. readAllSettings recomputes the check from the stored text, and a difference would
    // make it reset the parental values.
    const QString stored = s.pcPassword.storedForm();
    store.writeString(SN::PCPassword, stored);
    store.writeBoolean(SN::PCHIC, s.pcHIC);
    store.writeBoolean(SN::PCHIOL, s.pcHIOL);
    store.writeInteger(SN::PCADMPAA, s.pcADMPAA);
    store.writeBoolean(SN::PCADGenre, s.pcADGenre);
    // The arguments must match those in readAllSettings, in the same order and with the same key.
    // A value added to the check has to be added in both functions.
    store.writeString(SN::PCCRC, ParentalCheck::value(stored, s.pcHIC, s.pcHIOL,
                                                      s.installation.parentalCheckKey));
}

QStringList readRenters(const SettingsStore &store, int count)
{
    QStringList renters;
    // Names in the store count from 1, list positions from 0: a count of 4 reads numbers 1 to 4.
    // The list has exactly count entries, or none when count is zero or negative.
    for (int i = 1; i <= count; ++i)
        renters << store.readString(SN::RenterPrefix + QString::number(i));
    return renters;
}

void writeRenters(SettingsStore &store, const QStringList &renters)
{
    // Position 0 goes to number 1, the numbering that readRenters expects. A list shorter than the
    // previous one does not clear the later entries.
    for (int i = 0; i < renters.size(); ++i)
        store.writeString(SN::RenterPrefix + QString::number(i + 1), renters.at(i));
}

QString formatLocalDateTime(const QDateTime &when, const QLocale &locale)
{
    return locale.toString(when, dateTimeFormat(locale));
}

QDateTime parseLocalDateTime(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QDateTime();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The full date and time format is tried first, the one formatLocalDateTime writes. Text
    // without a time fails here and gets a second chance as a bare date.
    QDateTime dt = locale.toDateTime(trimmed, dateTimeFormat(locale));
    if (dt.isValid()) {
        // Only the date is replaced, so the parsed time of day is kept.
        dt.setDate(withCentury(dt.date(), dateFormat));
        return dt;
    }
    // With a US short date, "1/1/90" comes through here as midnight on 1 January 1990.
    const QDate d = withCentury(locale.toDate(trimmed, dateFormat), dateFormat);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDateTime readListLastReceived(const SettingsStore &store)
{
    // The fallback is a date without a time. In a locale whose short date format does not accept
    // it, the result is invalid, which counts as never.
    return parseLocalDateTime(store.readString(SN::DVDListLastReceived, QStringLiteral("1/1/90")));
}

void writeListLastReceived(SettingsStore &store, const QDateTime &when)
{
    // Formatted with the system locale, which is also the one used for reading. If the user's date
    // or time format changes in between, the stored text may no longer convert.
    store.writeString(SN::DVDListLastReceived, formatLocalDateTime(when));
}
