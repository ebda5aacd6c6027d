// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>

// Value names of the settings key. They are shared with earlier installations
// and must not change.
namespace SettingNames {
// Gives the settings code one shared spelling for each value name, so that readers and writers of
// a value cannot drift apart. Being inline, each constant is a single object across all source
// files that include it. The initialisation order between files is not fixed, so other globals
// should not use these names in their own initialisers.
inline const QString MaxRenters = QStringLiteral("MaxRenters");
inline const QString LoanDefaultPeriod = QStringLiteral("LoanDefaultPeriod");
inline const QString LoanIncreaseOnWeekend = QStringLiteral("LoanIncreaseOnWeekend");
inline const QString DefaultRegion = QStringLiteral("DefaultRegion");
inline const QString DefaultANF = QStringLiteral("DefaultANF");
inline const QString RememberPosition = QStringLiteral("RememberPosition");
inline const QString ShowYearInTitleList = QStringLiteral("ShowYearInTitleList");
inline const QString ImageQuality = QStringLiteral("ImageQuality");
inline const QString PCPassword = QStringLiteral("PCPassword");
inline const QString PCHIC = QStringLiteral("PCHIC");
inline const QString PCHIOL = QStringLiteral("PCHIOL");
inline const QString PCADMPAA = QStringLiteral("PCADMPAA");
inline const QString PCADGenre = QStringLiteral("PCADGenre");
// Holds the hex digest from ParentalCheck::value, so it has to be written again whenever the
// password text or a hide flag changes.
inline const QString PCCRC = QStringLiteral("PCCRC");
inline const QString ConnectWhen = QStringLiteral("ConnectWhen");
inline const QString DUNEntry = QStringLiteral("DUNEntry");
inline const QString DUNUseDefaults = QStringLiteral("DUNUseDefaults");
inline const QString DUNUser = QStringLiteral("DUNUser");
// Holds the credential store marker, a legacy scrambled password or nothing, and should be read
// through DialUpPassword, not directly.
inline const QString DUNPass = QStringLiteral("DUNPass");
inline const QString MailServer = QStringLiteral("MailServer");
inline const QString MailUserID = QStringLiteral("MailUserID");
inline const QString ContributorName = QStringLiteral("ContributorName");
inline const QString ContributorLink = QStringLiteral("ContributorLink");
inline const QString DVDListLastReceived = QStringLiteral("DVDListLastReceived");
// The one constant here whose name differs from its text.
inline const QString RenterPrefix = QStringLiteral("Renter");
// The code from windowStateCode: 0, 1 or 2.
inline const QString LastWindowState = QStringLiteral("LastWindowState");
// This and the next three values are written only in the normal window state, so they may be older
// than LastWindowState.
inline const QString LastWindowTop = QStringLiteral("LastWindowTop");
inline const QString LastWindowLeft = QStringLiteral("LastWindowLeft");
inline const QString LastWindowWidth = QStringLiteral("LastWindowWidth");
inline const QString LastWindowHeight = QStringLiteral("LastWindowHeight");
// The width of the left panel.
inline const QString LastPanelSize1 = QStringLiteral("LastPanelSize1");
// The height of the filter panel, so the two panel sizes run in different directions.
inline const QString LastPanelSize2 = QStringLiteral("LastPanelSize2");
inline const QString BackupKeepNewest = QStringLiteral("BackupKeepNewest");
inline const QString BackupKeepDays = QStringLiteral("BackupKeepDays");
inline const QString BackupImages = QStringLiteral("BackupImages");
}
