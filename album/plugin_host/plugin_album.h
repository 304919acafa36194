#pragma once

#include "album/plugin_host/hosted_album.h"
#include "shared/plugin_api/method.h"
#include "shared/plugin_api/plugins.h"

namespace tessaly {

/// The album as a plug-in sees it, for one run. Thumbnails that are still being made are stored at its end.
class CPlugInAlbum final : public WithErrorInfo<IPlugInAlbum, IPlugInPictureHost> {
public:
    /// `currentId` is the picture that an editing plug-in works on.
    CPlugInAlbum(CAlbumDoc& doc, QWidget* window, QString currentId = {});
    ~CPlugInAlbum() override;
    Q_DISABLE_COPY_MOVE(CPlugInAlbum)

    Answer<QString> GetAlbumID() override;
    Answer<QString> GetAlbumName() override;
    Answer<QString> GetDescription() override;
    QWidget* GetParentWindow() override { return m_window; }
    Answer<int> GetPictureCount() override;
    Result IsReadOnly() override;
    Answer<EnumAlbumItemsPtr> EnumItems() override;
    Answer<PIPicturePtr> CreatePicture() override;
    Result AskPictureInfo(const PIQuestion& question, PIDetails& details) override;
    Answer<PIAlbumItemPtr> AddPicture(IPIPicture& picture, const PIPictureInfo& info,
                                      const PIAddOptions& options) override;
    Answer<PIAlbumItemPtr> AddPictureFile(const QString& path, Storage storage, const PIPictureInfo& info,
                                          const PIAddOptions& options) override;
    Answer<std::vector<PIAlbumItemPtr>> AddPictureFiles(const std::vector<PIPictureFile>& files,
                                                        Storage storage,
                                                        const PIAddOptions& options) override;
    Answer<int> RemovePictures(const std::vector<PIAlbumItemPtr>& items, Removal removal) override;
    Result RemovePicture(IPIAlbumItem& item, Removal removal, Notify notify, FileChoice& fileChoice) override;
    Result UpdatePicture(IPIAlbumItem& item, PIUpdateMask mask, IPIPicture* picture,
                         const PIPictureInfo& info) override;
    Result AlbumChanged(Notify notify) override;
    Result RefreshItem(IPIAlbumItem& item, Select select) override;
    Answer<QString> GetStorageFolder() override;
    Answer<QString> MakeUniqueFileName(const QString& folder, const QString& name) override;
    Answer<QString> CreateUniqueFile(const QString& folder, const QString& extension, int& counter) override;
    Answer<QString> GetFieldName(PIField field) override;
    Answer<std::vector<PIField>> ChooseFields(const std::vector<PIField>& fields, int capacity) override;
    Result SelectItem(IPIAlbumItem& item) override;
    Answer<EnumAlbumItemsPtr> EnumSelectedItems() override;

    Answer<QString> GetPictureName() override;
    Result CanModify() override;

    /// Whether the album refused a change of this run because it is read-only.
    bool RefusedAsReadOnly() const { return m_album->refusedAsReadOnly; }

private:
    template <typename Value, typename Body>
    Answer<Value> FromAlbum(const Body& body) const
    {
        m_album->waitingCalls.Answer();
        return AnsweringMethod<Value>(IPlugInAlbum::kId, [&] {
            return m_doc.IsLoaded() ? Answer<Value>(body()) : Answer<Value>(E_PI_NODOCUMENT);
        });
    }

    Result OnItem(IPIAlbumItem& item, const std::function<Result(const QString& picId)>& body) const;

    /// An item for each; null for one that wasn't prepared or can't be stored.
    std::vector<PIAlbumItemPtr> AddPrepared(const std::vector<std::optional<PreparedPicture>>& pictures,
                                            const PIAddOptions& options);
    Result ChangePicture(const QString& picId, PIUpdateMask mask, CPicture picture,
                         const PIPictureInfo& info);

    CAlbumDoc& m_doc;
    QWidget* m_window;
    QString m_currentId;
    std::shared_ptr<HostedAlbum> m_album;
    /// By folder and name, for MakeUniqueFileName.
    QHash<std::pair<QString, QString>, int> m_takenNames;
};

} // namespace tessaly
