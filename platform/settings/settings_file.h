#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

/// An INI file of sections and named values. Every call sees what other programs have written, and may be
/// made from any thread. A damaged file or a value of the wrong type reads as missing.
class SettingsFile {
public:
    /// The user's file `<configuration folder>/<maker>/<name>.ini`.
    static SettingsFile ForUser(const QString& maker, const QString& name);

    explicit SettingsFile(QString path) : m_path(std::move(path)) {}

    /// This file laid over another, which is only read: its values show where this one has none.
    SettingsFile Over(QString basePath) const;

    const QString& Path() const { return m_path; }

    std::optional<int> FindInt(const QString& section, const QString& name) const;
    std::optional<QString> FindString(const QString& section, const QString& name) const;
    int GetInt(const QString& section, const QString& name, int fallback) const;
    bool GetBool(const QString& section, const QString& name, bool fallback) const;
    QString GetString(const QString& section, const QString& name, const QString& fallback = {}) const;

    /// Writers create the file and the section as needed, and answer whether the value was stored.
    bool WriteInt(const QString& section, const QString& name, int value) const;
    bool WriteString(const QString& section, const QString& name, const QString& value) const;

    /// The names of a section's values, and of the sections nested in it ("section/nested"), sorted.
    QStringList ValueNames(const QString& section) const;
    QStringList SectionNames(const QString& section) const;

    /// A removed value reads as missing, even if the file below has it.
    bool RemoveValue(const QString& section, const QString& name) const;
    bool RemoveSection(const QString& section) const;

private:
    QStringList KeysBelow(const QString& section) const;

    QString m_path;
    QString m_basePath;
};

} // namespace tessaly
