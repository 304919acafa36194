#pragma once

#include "platform/settings/settings_file.h"

#include <QRgb>

#include <array>

namespace tessaly {

/// Names this module's profile "Tessaly Studio <programWord>". The resource library must be loaded.
void SetAppRegistryNames(const QString& programWord);

/// The per-user settings of this program or plug-in.
SettingsFile Profile();

/// Those of another.
SettingsFile ProfileOf(const QString& programWord);

/// A font as a profile section holds it.
struct ProfileFont {
    int height = 0; ///< negative: of the characters; positive: of a line
    int weight = 0; ///< 400 normal, 700 bold
    bool italic = false;
    int charSet = 0;
    QString faceName;
    bool strikeOut = false;
    bool underline = false;
    int pitchAndFamily = 0;
    QRgb color = qRgb(0, 0, 0);

    bool operator==(const ProfileFont&) const = default;
};

void WriteProfileFont(const QString& section, const ProfileFont& font);

/// Nothing unless the height, the weight and the face name are there.
std::optional<ProfileFont> GetProfileFont(const QString& section);

/// Any 8-byte value, such as a date, through std::bit_cast.
using Bytes8 = std::array<std::uint8_t, 8>;

void WriteProfileBytes8(const QString& section, const QString& entry, const Bytes8& bytes);
std::optional<Bytes8> GetProfileBytes8(const QString& section, const QString& entry);

} // namespace tessaly
