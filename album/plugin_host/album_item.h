#pragma once

#include "album/operations/edit_picture.h"
#include "album/plugin_host/hosted_album.h"
#include "shared/plugin_api/album.h"
#include "shared/plugin_api/method.h"

namespace tessaly {

/// One picture of the album as plug-ins see it. It holds only the id, so it can't dangle.
class CPIAlbumItem final : public WithErrorInfo<IPIAlbumItem> {
public:
    CPIAlbumItem(std::weak_ptr<HostedAlbum> album, QString picId);

    Answer<QString> GetID() override;
    Answer<QString> GetName() override;
    Answer<QString> GetDescription() override;
    Answer<QDateTime> GetDate() override;
    Answer<QString> GetSourcePath() override;
    Answer<PISourceType> GetSourceType() override;
    Answer<Link> GetStorage() override;
    Answer<QString> GetSoundFile() override;
    Answer<PIPicturePtr> GetPicture(Kind kind) override;
    Result SetPicture(IPIPicture& picture) override;
    Answer<QString> GetFieldText(PIField field) override;

private:
    /// Null once the picture has left the album, or the run is over.
    std::shared_ptr<HostedAlbum> Album() const;

    template <typename Value, typename Body>
    Answer<Value> FromAlbum(const Body& body) const;
    template <typename Value, typename Read>
    Answer<Value> FromInfo(const Read& read) const;

    std::weak_ptr<HostedAlbum> m_album;
    QString m_picId;
};

/// Stores what a plug-in has made of a picture, in the form that the picture had.
Result StorePlugInEdit(CAlbumDoc& doc, const CPicEditRecord& record, CPicture edited);

} // namespace tessaly
