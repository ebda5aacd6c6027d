// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include "InstallationSettings.h"
#include "ParentalPassword.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

class SettingsStore;

// The plain preferences, as held in memory and as the Options dialog writes them.
struct GeneralSettings
{
    int maxRenters = 4;
    int loanDefaultPeriod = 2;
    bool loanIncreaseOnWeekend = true;
    int defaultRegion = 1;
    int defaultANF = 0;
    bool rememberPosition = false;
    bool showYearInTitleList = false;
    int imageQuality = 0;
};

// The settings the main window holds in memory, with their defaults. The
// window layout, the renters and DVDListLastReceived are read where they are
// used (see the free functions below).
struct AppSettings : GeneralSettings
{

    ParentalPassword pcPassword;
    bool pcHIC = true;
    bool pcHIOL = true;
    int pcADMPAA = 4;
    bool pcADGenre = true;

    int connectWhen = 0;
    QString dunEntry;
    bool dunUseDefaults = true;
    QString dunUser;
    QString mailServer;
    QString mailUserID;
    QString contributorName;
    QString contributorLink;

    InstallationSettings installation = InstallationSettings::defaults();
};

struct SettingsReadResult
{
    AppSettings settings;
    // The parental values failed their check and were reset in memory.
    bool parentalReset = false;
};

// Reads every value with its default and runs the parental-control check.
// When the check fails and a password was stored, the error "Parental control
// settings are corrupted..." is shown through the seam; either way the
// parental values fall back to the factory password with everything hidden.
// Nothing is written back.
SettingsReadResult readAllSettings(const SettingsStore &store);

// Writes PCPassword (stored form), PCHIC, PCHIOL, PCADMPAA, PCADGenre and then
// PCCRC computed over the values just written.
void writeParentalSettings(SettingsStore &store, const AppSettings &settings);

// The frequent renters Renter1..RenterN, most recent first; missing values are
// empty names. Values beyond N stay in the store untouched.
QStringList readRenters(const SettingsStore &store, int count);
void writeRenters(SettingsStore &store, const QStringList &renters);

// DVDListLastReceived as text in the user's short date and long time format.
// Text that does not convert (the empty text among it) gives an invalid
// QDateTime, which counts as never. A two-digit year reads as the year within
// fifty years of the clock's today (Seam::now).
QDateTime readListLastReceived(const SettingsStore &store);
void writeListLastReceived(SettingsStore &store, const QDateTime &when);
QString formatLocalDateTime(const QDateTime &when, const QLocale &locale = QLocale::system());
QDateTime parseLocalDateTime(const QString &text, const QLocale &locale = QLocale::system());

inline const QString ParentalCorruptedMessage = QStringLiteral(
    "Parental control settings are corrupted.\rParental control password will be reset to default.");
