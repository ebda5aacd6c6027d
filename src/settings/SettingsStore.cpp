// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: Quillmark Software
#include "SettingsStore.h"

#include "base/AppFolders.h"
#include "base/MovaraError.h"

#include <QSettings>
#include <limits>

namespace {

// A value "stored as an integer": a number type, or (in text-only stores) the
// decimal form of a 32-bit integer.
std::optional<int> asInteger(const QVariant &value)
{
    // A missing value is an invalid QVariant and ends in the default branch, like any other type.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        // Accepts -2147483648 to 4294967295, so a 32-bit value is taken whether the store reports
        // it as signed or unsigned. 4294967295 comes out as -1, the same 32 bits.
        if (ok && v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<quint32>::max())
            return int(qint32(v));
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        // INI files hand back numbers as text. Spaces around the digits are allowed, but "12px" or
        // a number above 2147483647 is refused.
        const int v = value.toString().trimmed().toInt(&ok, 10);
        return ok ? std::optional<int>(v) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

SettingsStore::SettingsStore(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {}
// Defined here because QSettings is only forward-declared in the header, and unique_ptr needs the
// complete type to delete it.
SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::openDefault(const AppFolders &folders)
{
#ifdef Q_OS_WIN
    // A variable that is set but empty counts as not set, here and in the test below.
    if (qEnvironmentVariableIsEmpty("MOVARA_HOME"))
        return std::make_unique<SettingsStore>(std::make_unique<QSettings>(
            QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Quillmark Software\\Movara"),
            QSettings::NativeFormat));
#endif
    // The file name is appended without a separator, so folders.application must end with one.
    if (!qEnvironmentVariableIsEmpty("MOVARA_HOME"))
        return openIni(folders.application + QStringLiteral("Movara.ini"));
    return std::make_unique<SettingsStore>(std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmark Software"),
        QStringLiteral("Movara")));
}

std::unique_ptr<SettingsStore> SettingsStore::openIni(const QString &path)
{
    return std::make_unique<SettingsStore>(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

int SettingsStore::readInteger(const QString &name, int defaultValue) const
{
    return asInteger(m_settings->value(name)).value_or(defaultValue);
}

bool SettingsStore::readBoolean(const QString &name, bool defaultValue) const
{
    const auto v = asInteger(m_settings->value(name));
    // Any integer other than 0 is true; the text "true" is not an integer and gives the default.
    return v ? *v != 0 : defaultValue;
}

QString SettingsStore::readString(const QString &name, const QString &defaultValue) const
{
    // A missing value gives an empty string even when the caller passed a default; callers that
    // want their default then must test for empty, as readText in InstallationSettings does.
    const QVariant v = m_settings->value(name);
    if (!v.isValid())
        return QString();
    // An INI value with unquoted commas, for instance, is read by QSettings as a string list and
    // so gives the default.
    if (v.metaType().id() != QMetaType::QString)
        return defaultValue;
    return v.toString();
}

bool SettingsStore::contains(const QString &name) const { return m_settings->contains(name); }

void SettingsStore::writeInteger(const QString &name, int value)
{
    m_settings->setValue(name, value);
    commit(name);
}

void SettingsStore::writeBoolean(const QString &name, bool value)
{
    // Stored as 1 or 0 because asInteger, which readBoolean relies on, would not accept the "true"
    // that a bool becomes in an INI file.
    m_settings->setValue(name, value ? 1 : 0);
    commit(name);
}

void SettingsStore::writeString(const QString &name, const QString &value)
{
    m_settings->setValue(name, value);
    commit(name);
}

void SettingsStore::remove(const QString &name)
{
    // QSettings also removes all values grouped under this name.
    m_settings->remove(name);
    commit(name);
}

QString SettingsStore::location() const { return m_settings->fileName(); }

void SettingsStore::commit(const QString &name)
{
    // setValue and remove only change the copy in memory; the status tells about the store itself
    // only after sync has tried to write.
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw MovaraError(QStringLiteral("Unable to write the setting %1: access to %2 is denied.")
                              .arg(name, m_settings->fileName()));
    case QSettings::FormatError:
        throw MovaraError(QStringLiteral("Unable to write the setting %1: %2 is not a settings file.")
                              .arg(name, m_settings->fileName()));
    }
}
