// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#pragma once

#include <QString>
#include <memory>

class QSettings;
struct AppFolders;

// The one settings key of the program, with its reading rules: an integer or
// boolean that is missing or not stored as one reads as its default; a missing
// string reads as empty, a string stored with another type as its default.
// Reading never fails. Every write reaches the store at once; a write the
// store refuses throws MovaraError with the store's reason.
class SettingsStore
{
public:
    explicit SettingsStore(std::unique_ptr<QSettings> settings);
    ~SettingsStore();

    // Windows: HKLM "SOFTWARE\Quillmark Software\Movara". With MOVARA_HOME set:
    // "Movara.ini" in that folder. Elsewhere: the user's configuration folder.
    static std::unique_ptr<SettingsStore> openDefault(const AppFolders &folders);
    // An INI file at the given path (tests, the companion tool).
    static std::unique_ptr<SettingsStore> openIni(const QString &path);

    int readInteger(const QString &name, int defaultValue) const;
    bool readBoolean(const QString &name, bool defaultValue) const;
    QString readString(const QString &name, const QString &defaultValue = QString()) const;
    bool contains(const QString &name) const;

    void writeInteger(const QString &name, int value);
    void writeBoolean(const QString &name, bool value);
    void writeString(const QString &name, const QString &value);
    void remove(const QString &name);

    QString location() const;

private:
    void commit(const QString &name);
    std::unique_ptr<QSettings> m_settings;
};
