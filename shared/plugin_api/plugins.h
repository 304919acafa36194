#pragma once

// What plug-ins implement, and where they announce themselves in the machine settings.

#include "shared/plugin_api/album.h"

#include <QStringList>
#include <QVariantMap>

namespace tessaly {

enum class PlugInCategory { Album, Retouch, LoadPictures, Search };

/// The section that lists a category: each value is named by a class id and holds the menu text.
inline QString PlugInSection(PlugInCategory category)
{
    constexpr const char* kNames[] = {"Album", "Retouch", "LoadPictures", "Search"};
    return QStringLiteral("PlugIns/") + QLatin1String(kNames[static_cast<int>(category)]);
}

/// In the section "PlugIns/Album/<class id>": anything but "0" disables the command in an empty album.
inline constexpr char kNeedsPicturesValue[] = "NeedsPictures";

/// The album has commands of its own for these two.
inline constexpr QUuid kPlayerKitClass{0x41C6B321, 0xE30F, 0x11D0, 0x94, 0x75, 0,
                                       0xA0,       0x24,   0x16,   0xEC, 0xC4};
inline constexpr QUuid kWebPublishClass{0x65120083, 0xFD1A, 0x11D0, 0x94, 0x75, 0,
                                        0xA0,       0x24,   0x16,   0xEC, 0xC4};

/// Works on a whole album. Category Album.
class IAlbumPlugIn : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3160);

    virtual Answer<QString> GetName() = 0;
    virtual Result Run(IPlugInAlbum& album) = 0;
};

/// The host of one picture that is being edited.
class IPlugInPictureHost : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3166);

    virtual Answer<QString> GetPictureName() = 0;
    virtual QWidget* GetParentWindow() = 0;
    /// S_OK when the picture may be changed, else S_FALSE.
    virtual Result CanModify() = 0;
    virtual Answer<PIPicturePtr> CreatePicture() = 0;
};

/// Edits one picture in place. Category Retouch.
class IPicturePlugIn : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3165);

    /// S_OK when it changed the picture, which the host then stores; S_FALSE when it didn't.
    virtual Result Run(IPIPicture& picture, IPlugInPictureHost& host) = 0;
};

/// The albums into which a picture source may load.
struct PITargetOffer {
    bool allowChoice = false; ///< false: it is `albumName`
    QStringList albumNames;
    QString albumName; ///< presets the existing album; when empty, the first of `albumNames` does
    QString newAlbumName;
    bool toNewAlbum = false;
};

struct PIConfiguration {
    bool toNewAlbum = false;
    QString albumName;
    QString description; ///< of a new album
    /// All that Execute gets to know. It crosses the bus: texts, numbers, booleans and lists of texts only.
    QVariantMap parameters;
};

/// Brings pictures into an album. Categories LoadPictures and Search.
class IPictureSourcePlugIn : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3168);

    /// Asks the user; E_ABORT for Cancel. In the library, `album` only has a window and makes pictures.
    virtual Answer<PIConfiguration> Configure(IPlugInAlbum& album, QWidget* owner,
                                              const PITargetOffer& offer) = 0;
    /// May run on another object, in another process.
    virtual Result Execute(IPlugInAlbum& album, const QVariantMap& parameters) = 0;
};

} // namespace tessaly
