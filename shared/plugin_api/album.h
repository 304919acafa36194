#pragma once

// An album as plug-ins see it. All of it is for the main thread, and for the length of one run.

#include "shared/plugin_api/picture.h"

#include <QDateTime>
#include <QFlags>

#include <vector>

class QWidget;

namespace tessaly {

inline constexpr char kPIDeletedPicturesId[] = "000";

enum class PIField : int {
    Name = 0,
    DateCreated = 1,
    DateModified = 2,
    Source = 3,
    Description = 4,
    Data1 = 5,
    Data2 = 6,
    Data3 = 7,
    Memo1 = 8,
};

/// Where a picture came from. Other values are stored as they are.
enum class PISourceType : int { Unknown = 0, File = 1, Clipboard = 3, Web = 4, Scanner = 5 };

/// One picture of the album. Once it has left the album, all but GetID answer E_PI_NODOCUMENT.
class IPIAlbumItem : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3162);
    static constexpr std::uint32_t kUnknownVolume = 0xFFFFFFFF;

    enum class Kind { Picture = 0, ArchivedFile = 1, Thumbnail = 2 };

    struct Link {
        QString path;
        std::uint32_t volumeSerial = kUnknownVolume;
    };

    virtual Answer<QString> GetID() = 0;
    virtual Answer<QString> GetName() = 0;
    virtual Answer<QString> GetDescription() = 0;
    /// The date of modification.
    virtual Answer<QDateTime> GetDate() = 0;
    virtual Answer<QString> GetSourcePath() = 0;
    virtual Answer<PISourceType> GetSourceType() = 0;
    /// As recorded, without a look at the disk; E_PI_NOTLINKED for a picture in the database.
    virtual Answer<Link> GetStorage() = 0;
    /// S_FALSE when it has no sound.
    virtual Answer<QString> GetSoundFile() = 0;
    /// A linked file is looked for now, asking the user if need be, so that any thread can go on with it.
    virtual Answer<PIPicturePtr> GetPicture(Kind kind = Kind::Picture) = 0;
    /// Stores it as an edit: in the form that the picture had, which for a link rewrites the file.
    virtual Result SetPicture(IPIPicture& picture) = 0;
    virtual Answer<QString> GetFieldText(PIField field) = 0;
};

using PIAlbumItemPtr = std::shared_ptr<IPIAlbumItem>;

class IEnumAlbumItems;
using EnumAlbumItemsPtr = std::shared_ptr<IEnumAlbumItems>;

class IEnumAlbumItems : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3163);

    /// S_FALSE when the end came before `count` items.
    virtual Answer<std::vector<PIAlbumItemPtr>> Next(int count = 1) = 0;
    virtual Result Skip(int count) = 0;
    virtual Result Reset() = 0;
    virtual Answer<EnumAlbumItemsPtr> Clone() = 0;
    /// All that it covers, not those that remain.
    virtual Answer<int> GetCount() = 0;
};

/// What is recorded about a picture.
struct PIPictureInfo {
    QString name;
    QString description;
    QDateTime dateModified;
    QDateTime dateCreated;
    QString source;
    PISourceType sourceType = PISourceType::Unknown;
};

struct PIPictureFile {
    QString path;
    PIPictureInfo info;
};

struct PIAddOptions {
    PIAlbumItemPtr before; ///< null: at the end
    bool storeThumbnail = true;
};

struct PIQuestion {
    PIPicturePtr preview; ///< may be null
    QString source;
    QString prompt; ///< this and the caption replace the dialog's own when given
    QString caption;
};

/// What the user may edit while being asked.
struct PIDetails {
    bool shown = false;
    QString name;
    QString description;
};

enum class PIUpdate {
    Picture = 1,
    Name = 2,
    Description = 4,
    DateCreated = 8,
    Source = 16,
    SourceType = 32,
    DateModified = 64,
};
Q_DECLARE_FLAGS(PIUpdateMask, PIUpdate)
Q_DECLARE_OPERATORS_FOR_FLAGS(PIUpdateMask)

class IPlugInAlbum : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3161);

    enum class Storage { Link, Database };
    enum class Removal { Final, ToDeletedAlbum };
    enum class FileChoice { Ask = -1, Keep = 0, Delete = 1 };
    /// Whether the library that controls the album is told.
    enum class Notify { No, Yes };
    enum class Select { Also, Only };

    virtual Answer<QString> GetAlbumID() = 0;
    virtual Answer<QString> GetAlbumName() = 0;
    virtual Answer<QString> GetDescription() = 0;
    /// Null when there is none.
    virtual QWidget* GetParentWindow() = 0;
    virtual Answer<int> GetPictureCount() = 0;
    /// S_OK for a read-only album, S_FALSE for a writable one.
    virtual Result IsReadOnly() = 0;
    virtual Answer<EnumAlbumItemsPtr> EnumItems() = 0;
    /// An empty one. Any thread may call this.
    virtual Answer<PIPicturePtr> CreatePicture() = 0;

    /// S_OK for Yes and S_ALBUM_YESTOALL, which both update `details`; S_FALSE for No, E_ABORT for No to All.
    virtual Result AskPictureInfo(const PIQuestion& question, PIDetails& details) = 0;

    /// Stores the picture in the form that it has. A null date means now.
    virtual Answer<PIAlbumItemPtr> AddPicture(IPIPicture& picture, const PIPictureInfo& info,
                                              const PIAddOptions& options = {}) = 0;
    /// A null date means the file's. The thumbnail is made on other cores meanwhile, and is stored before the
    /// run ends.
    virtual Answer<PIAlbumItemPtr> AddPictureFile(const QString& path, Storage storage,
                                                  const PIPictureInfo& info,
                                                  const PIAddOptions& options = {}) = 0;
    /// The same for many files, committed in batches. Answers an item for each, or null for one that
    /// can't be added.
    virtual Answer<std::vector<PIAlbumItemPtr>> AddPictureFiles(const std::vector<PIPictureFile>& files,
                                                                Storage storage,
                                                                const PIAddOptions& options = {}) = 0;
    /// A final removal with FileChoice::Ask asks the user, and keeps the answer in `fileChoice` for the next
    /// call; E_ABORT for No.
    virtual Result RemovePicture(IPIAlbumItem& item, Removal removal, Notify notify,
                                 FileChoice& fileChoice) = 0;
    /// The same for many pictures, unasked and keeping their files. Passes over those that have left the
    /// album, and stops at a failure; answers, then too, how many it removed.
    virtual Answer<int> RemovePictures(const std::vector<PIAlbumItemPtr>& items, Removal removal) = 0;
    /// Changes the parts that the mask names, all or none; E_ACCESSDENIED in a read-only album. A stored
    /// thumbnail is made anew from the picture given or, when the mask names a link's picture or date of
    /// modification, from its file.
    virtual Result UpdatePicture(IPIAlbumItem& item, PIUpdateMask mask, IPIPicture* picture,
                                 const PIPictureInfo& info) = 0;

    virtual Result AlbumChanged(Notify notify) = 0;
    /// Selects the picture.
    virtual Result RefreshItem(IPIAlbumItem& item, Select select) = 0;

    /// The album's folder for picture files, made when missing; ends in "/".
    virtual Answer<QString> GetStorageFolder() = 0;
    /// Creates an empty file, with " (2)", " (3)", ... in its name while that is taken, and answers its path.
    virtual Answer<QString> MakeUniqueFileName(const QString& folder, const QString& name) = 0;
    /// Likewise "Picture <counter>.<extension>"; the counter ends one past the number used.
    virtual Answer<QString> CreateUniqueFile(const QString& folder, const QString& extension,
                                             int& counter) = 0;

    virtual Answer<QString> GetFieldName(PIField field) = 0;
    /// Lets the user change the list. E_ABORT when cancelled or left unchanged.
    virtual Answer<std::vector<PIField>> ChooseFields(const std::vector<PIField>& fields, int capacity) = 0;

    /// Scrolls the picture into sight, without selecting it.
    virtual Result SelectItem(IPIAlbumItem& item) = 0;
    virtual Answer<EnumAlbumItemsPtr> EnumSelectedItems() = 0;
};

} // namespace tessaly
