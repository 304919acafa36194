#include "shared/associations/associations.h"

#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "platform/desktop/default_openers.h"
#include "platform/settings/settings_file.h"

namespace tessaly {
namespace {

constexpr auto kBackupSection = "RetouchUndo";
constexpr auto kOwnTypePrefix = "image/x-tessaly-";
constexpr int kYieldingWeight = 10;

/// For a format that the desktop doesn't know, or whose extension means something else to it: IMG is a disk
/// image there, RAW a camera's file and ICA a remote session. Ours gives way to any other type.
PictureType OwnType(const QString& extension)
{
    return {{extension}, kOwnTypePrefix + extension.toLower()};
}

bool IsOwnType(const PictureType& type)
{
    return type.mimeType.startsWith(kOwnTypePrefix);
}

QString ClassName(const PictureType& type)
{
    return "Retouch_" + type.extensions.first().toLower();
}

desktop::FileOpener Opener(const PictureType& type)
{
    return {.id = "org.velmora.Tessaly." + ClassName(type), .command = {InstalledFile("retouch")}};
}

QString EntryName(const PictureType& type)
{
    return Opener(type).id + ".desktop";
}

SettingsFile EditorProfile()
{
    return SettingsFile::ForUser("Velmora", "Tessaly Studio Retouch");
}

QStringList ReadBackup(const PictureType& type)
{
    return EditorProfile().GetString(kBackupSection, ClassName(type)).split(';', Qt::SkipEmptyParts);
}

void WriteBackup(const PictureType& type, const QStringList& entries)
{
    if (entries == ReadBackup(type))
        return;
    const SettingsFile profile = EditorProfile();
    const bool written = entries.isEmpty()
                             ? profile.RemoveValue(kBackupSection, ClassName(type))
                             : profile.WriteString(kBackupSection, ClassName(type), entries.join(';'));
    if (!written) // the dialog reports its own message; the uninstaller prints this. texts check: not shown
        throw Error(profile.Path() + "\nThe settings could not be written.", E_ACCESSDENIED);
}

void TakeDefault(const PictureType& type)
{
    QStringList entries = desktop::DefaultOpeners(type.mimeType);
    if (entries.value(0) == EntryName(type))
        return;
    entries.removeAll(EntryName(type));
    WriteBackup(type, entries);
    desktop::SetDefaultOpeners(type.mimeType, QStringList{EntryName(type)} + entries);
}

void GiveDefaultBack(const PictureType& type)
{
    QStringList entries = desktop::DefaultOpeners(type.mimeType);
    if (entries.value(0) == EntryName(type)) {
        entries = ReadBackup(type) + entries;
        entries.removeDuplicates();
    }
    entries.removeAll(EntryName(type));
    desktop::SetDefaultOpeners(type.mimeType, entries);
    WriteBackup(type, {});
}

} // namespace

const std::vector<PictureType>& PictureTypes()
{
    static const std::vector<PictureType> types{
        OwnType("AWD"),
        {{"BMP"}, "image/bmp"},
        OwnType("CAL"),
        OwnType("CMP"),
        {{"EPS"}, "image/x-eps"},
        OwnType("EXF"),
        OwnType("FPX"),
        OwnType("FXS"),
        {{"GIF"}, "image/gif"},
        OwnType("ICA"),
        OwnType("IMG"),
        {{"JPG", "JPEG", "JPE"}, "image/jpeg"},
        OwnType("MAC"),
        OwnType("MSP"),
        {{"PCD"}, "image/x-photo-cd"},
        {{"PCT"}, "image/x-pict"},
        {{"PCX"}, "image/vnd.zbrush.pcx"},
        {{"PNG"}, "image/png"},
        {{"PSD"}, "image/vnd.adobe.photoshop"},
        {{"RAS"}, "image/x-cmu-raster"},
        OwnType("RAW"),
        {{"TGA"}, "image/x-tga"},
        {{"TIF", "TIFF"}, "image/tiff"},
        {{"WMF"}, "image/wmf"},
        {{"WPG"}, "application/x-wpg"},
    };
    return types;
}

const PictureType* FindPictureType(const QString& extension)
{
    for (const PictureType& type : PictureTypes()) {
        if (type.extensions.contains(extension, Qt::CaseInsensitive))
            return &type;
    }
    return nullptr;
}

bool IsAssociated(const PictureType& type)
{
    try {
        return desktop::IsOpenerRegistered(Opener(type)) &&
               desktop::DefaultOpeners(type.mimeType).value(0) == EntryName(type);
    } catch (const Error&) {
        return false; // the desktop can't read the list either
    }
}

void AssociationChanges::Associate(const PictureType& type, const QString& programName,
                                   const QByteArray& iconSvg)
{
    desktop::FileOpener opener = Opener(type);
    opener.name = programName;
    opener.iconSvg = iconSvg;
    try {
        if (IsOwnType(type)) {
            m_registration.AddType({.mimeType = type.mimeType,
                                    .extension = type.extensions.first().toLower(),
                                    .description = "Retouch " + type.extensions.first() + " Image",
                                    .iconSvg = iconSvg,
                                    .weight = kYieldingWeight});
        }
        m_registration.AddOpener(type.mimeType, opener);
        TakeDefault(type);
    } catch (const Error&) {
        // Left behind, the entry alone would open the type wherever the user has chosen no default.
        m_registration.RemoveOpener(opener.id);
        throw;
    }
}

void AssociationChanges::Undo(const PictureType& type)
{
    GiveDefaultBack(type);
    m_registration.RemoveOpener(Opener(type).id);
    if (IsOwnType(type))
        m_registration.RemoveType(type.mimeType);
}

} // namespace tessaly
