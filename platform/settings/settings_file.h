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

    const QString& Path() const { return m_path; }

    std::optional<int> FindInt(const QString& section, const QString& name) const;
    std::optional<QString> FindString(const QString& section, const QString& name) const;
    int GetInt(const QString& section, const QString& name, int fallback) const;
    bool GetBool(const QString& section, const QString& name, bool fallback) const;
    QString GetString(const QString& section, const QString& name, const QString& fallback = {}) const;

    /// Writers create the file and the section as needed, and answer whether the value was stored.
    bool WriteInt(const QString& section, const QString& name, int value) const;
    bool WriteString(const QString& section, const QString& name, const QString& value) const;

private:
    QString m_path;
};

} // namespace tessaly
