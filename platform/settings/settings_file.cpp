#include "platform/settings/settings_file.h"

#include <QSettings>
#include <QStandardPaths>

namespace tessaly {
namespace {

QString Key(const QString& section, const QString& name)
{
    return section.isEmpty() ? name : section + '/' + name;
}

} // namespace

SettingsFile SettingsFile::ForUser(const QString& maker, const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsFile(folder + '/' + maker + '/' + name + ".ini");
}

std::optional<QString> SettingsFile::FindString(const QString& section, const QString& name) const
{
    const QVariant value = QSettings(m_path, QSettings::IniFormat).value(Key(section, name));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<int> SettingsFile::FindInt(const QString& section, const QString& name) const
{
    bool isNumber = false;
    const int value = GetString(section, name).toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

int SettingsFile::GetInt(const QString& section, const QString& name, int fallback) const
{
    return FindInt(section, name).value_or(fallback);
}

bool SettingsFile::GetBool(const QString& section, const QString& name, bool fallback) const
{
    return GetInt(section, name, fallback) != 0;
}

QString SettingsFile::GetString(const QString& section, const QString& name, const QString& fallback) const
{
    return FindString(section, name).value_or(fallback);
}

bool SettingsFile::WriteInt(const QString& section, const QString& name, int value) const
{
    return WriteString(section, name, QString::number(value));
}

bool SettingsFile::WriteString(const QString& section, const QString& name, const QString& value) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.setValue(Key(section, name), value);
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

} // namespace tessaly
