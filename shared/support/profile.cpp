#include "shared/support/profile.h"

#include "resources/strings/general.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

QString g_profileName;

QString ProfileName(const QString& programWord)
{
    return "Tessaly Studio " + programWord;
}

/// Stored colours have red in the low byte.
QRgb SwapRedAndBlue(QRgb color)
{
    return qRgba(qBlue(color), qGreen(color), qRed(color), 0);
}

/// Anything but a lower-case hexadecimal digit counts as 0.
int DigitValue(QChar digit)
{
    return std::max<int>(0, QStringView(u"0123456789abcdef").indexOf(digit));
}

} // namespace

void SetAppRegistryNames(const QString& programWord)
{
    g_profileName = ProfileName(programWord);
}

SettingsFile Profile()
{
    return SettingsFile::ForUser(LoadString(ids::MakerName), g_profileName);
}

SettingsFile ProfileOf(const QString& programWord)
{
    return SettingsFile::ForUser(LoadString(ids::MakerName), ProfileName(programWord));
}

void WriteProfileFont(const QString& section, const ProfileFont& font)
{
    const SettingsFile profile = Profile();
    profile.WriteInt(section, "FontHeight", font.height);
    profile.WriteInt(section, "FontWeight", font.weight);
    profile.WriteInt(section, "FontItalic", font.italic);
    profile.WriteInt(section, "FontCharSet", font.charSet);
    profile.WriteString(section, "FontFaceName", font.faceName);
    profile.WriteInt(section, "FontStrikeOut", font.strikeOut);
    profile.WriteInt(section, "FontUnderline", font.underline);
    profile.WriteInt(section, "PitchAndFamily", font.pitchAndFamily);
    profile.WriteInt(section, "FontColor", static_cast<int>(SwapRedAndBlue(font.color)));
}

std::optional<ProfileFont> GetProfileFont(const QString& section)
{
    const SettingsFile profile = Profile();
    const ProfileFont font{
        .height = profile.GetInt(section, "FontHeight", 0),
        .weight = profile.GetInt(section, "FontWeight", 0),
        .italic = profile.GetBool(section, "FontItalic", false),
        .charSet = profile.GetInt(section, "FontCharSet", 0),
        .faceName = profile.GetString(section, "FontFaceName"),
        .strikeOut = profile.GetBool(section, "FontStrikeOut", false),
        .underline = profile.GetBool(section, "FontUnderline", false),
        .pitchAndFamily = profile.GetInt(section, "PitchAndFamily", 0),
        .color = qRgb(0, 0, 0) | SwapRedAndBlue(profile.GetInt(section, "FontColor", 0)),
    };
    if (font.height == 0 || font.weight == 0 || font.faceName.isEmpty())
        return std::nullopt;
    return font;
}

void WriteProfileBytes8(const QString& section, const QString& entry, const Bytes8& bytes)
{
    Profile().WriteString(section, entry, QByteArrayView(bytes).toByteArray().toHex());
}

std::optional<Bytes8> GetProfileBytes8(const QString& section, const QString& entry)
{
    const QString digits = Profile().GetString(section, entry);
    Bytes8 bytes{};
    if (digits.size() != 2 * std::ssize(bytes))
        return std::nullopt;
    for (int i = 0; i < std::ssize(bytes); ++i)
        bytes[i] = DigitValue(digits[2 * i]) << 4 | DigitValue(digits[2 * i + 1]);
    return bytes;
}

} // namespace tessaly
