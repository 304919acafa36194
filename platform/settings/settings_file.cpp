#include "platform/settings/settings_file.h"

#include <QSettings>
#include <QStandardPaths>

namespace tessaly {
namespace {

QString Key(const QString& section, const QString& name)
{
    return section.isEmpty() ? name : section + '/' + name;
}

bool Store(QSettings& settings)
{
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

QStringList AllKeys(const QString& path, const QString& section)
{
    if (path.isEmpty())
        return {};
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(section);
    return settings.allKeys();
}

} // namespace

SettingsFile SettingsFile::ForUser(const QString& maker, const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return SettingsFile(folder + '/' + maker + '/' + name + ".ini");
}

SettingsFile SettingsFile::Over(QString basePath) const
{
    SettingsFile layered = *this;
    layered.m_basePath = std::move(basePath);
    return layered;
}

std::optional<QString> SettingsFile::FindString(const QString& section, const QString& name) const
{
    const QSettings settings(m_path, QSettings::IniFormat);
    const QString key = Key(section, name);
    // contains() alone can miss a value in a file with headings such as [A] and [A/B].
    if (!settings.contains(key) && !settings.allKeys().contains(key))
        return m_basePath.isEmpty() ? std::nullopt : SettingsFile(m_basePath).FindString(section, name);
    const QVariant value = settings.value(key);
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
    return Store(settings);
}

QStringList SettingsFile::ValueNames(const QString& section) const
{
    QStringList names = KeysBelow(section);
    names.removeIf([](const QString& key) { return key.contains('/'); });
    return names;
}

QStringList SettingsFile::SectionNames(const QString& section) const
{
    QStringList names;
    for (const QString& key : KeysBelow(section).filter("/"))
        names += key.section('/', 0, 0);
    names.removeDuplicates();
    return names;
}

bool SettingsFile::RemoveValue(const QString& section, const QString& name) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    // A value of no type hides the one below.
    if (!m_basePath.isEmpty() && SettingsFile(m_basePath).FindString(section, name))
        settings.setValue(Key(section, name), QVariant());
    else
        settings.remove(Key(section, name));
    return Store(settings);
}

bool SettingsFile::RemoveSection(const QString& section) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.remove(section);
    for (const QString& key : AllKeys(m_basePath, section))
        settings.setValue(Key(section, key), QVariant());
    return Store(settings);
}

QStringList SettingsFile::KeysBelow(const QString& section) const
{
    QStringList keys = AllKeys(m_path, section) + AllKeys(m_basePath, section);
    keys.removeDuplicates();
    keys.removeIf([&](const QString& key) { return !FindString(section, key); });
    keys.sort();
    return keys;
}

} // namespace tessaly
