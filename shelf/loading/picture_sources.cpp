#include "shelf/loading/picture_sources.h"

#include "resources/strings/plugin_host.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/run_plugin.h"
#include "shared/support/resource_library.h"
#include "shelf/loading/target_album.h"

namespace tessaly {
namespace {

/// The host of a plug-in's questions, which come before there is an album.
class CPlugInAlbum final : public IPlugInAlbum {
public:
    explicit CPlugInAlbum(QWidget* window) : m_window(window) {}

    QWidget* GetParentWindow() override { return m_window; }
    Answer<int> GetPictureCount() override { return 0; }
    Answer<PIPicturePtr> CreatePicture() override { return CPIPicture::Create(); }

    Answer<QString> GetAlbumID() override { return E_NOTIMPL; }
    Answer<QString> GetAlbumName() override { return E_NOTIMPL; }
    Answer<QString> GetDescription() override { return E_NOTIMPL; }
    Result IsReadOnly() override { return E_NOTIMPL; }
    Answer<EnumAlbumItemsPtr> EnumItems() override { return E_NOTIMPL; }
    Result AskPictureInfo(const PIQuestion&, PIDetails&) override { return E_NOTIMPL; }
    Answer<PIAlbumItemPtr> AddPicture(IPIPicture&, const PIPictureInfo&, const PIAddOptions&) override
    {
        return E_NOTIMPL;
    }
    Answer<PIAlbumItemPtr> AddPictureFile(const QString&, Storage, const PIPictureInfo&,
                                          const PIAddOptions&) override
    {
        return E_NOTIMPL;
    }
    Answer<std::vector<PIAlbumItemPtr>> AddPictureFiles(const std::vector<PIPictureFile>&, Storage,
                                                        const PIAddOptions&) override
    {
        return E_NOTIMPL;
    }
    Answer<int> RemovePictures(const std::vector<PIAlbumItemPtr>&, Removal) override { return E_NOTIMPL; }
    Result RemovePicture(IPIAlbumItem&, Removal, Notify, FileChoice&) override { return E_NOTIMPL; }
    Result UpdatePicture(IPIAlbumItem&, PIUpdateMask, IPIPicture*, const PIPictureInfo&) override
    {
        return E_NOTIMPL;
    }
    Result AlbumChanged(Notify) override { return E_NOTIMPL; }
    Result RefreshItem(IPIAlbumItem&, Select) override { return E_NOTIMPL; }
    Answer<QString> GetStorageFolder() override { return E_NOTIMPL; }
    Answer<QString> MakeUniqueFileName(const QString&, const QString&) override { return E_NOTIMPL; }
    Answer<QString> CreateUniqueFile(const QString&, const QString&, int&) override { return E_NOTIMPL; }
    Answer<QString> GetFieldName(PIField) override { return E_NOTIMPL; }
    Answer<std::vector<PIField>> ChooseFields(const std::vector<PIField>&, int) override { return E_NOTIMPL; }
    Result SelectItem(IPIAlbumItem&) override { return E_NOTIMPL; }
    Answer<EnumAlbumItemsPtr> EnumSelectedItems() override { return E_NOTIMPL; }

private:
    QWidget* m_window;
};

} // namespace

void RunPictureSourcePlugIn(CShelfDoc& doc, QWidget* window, const QString& classId,
                            const CAlbumItem* selected)
{
    CAlbumTarget choice = FillTargetAlbumChoice(doc, LoadString(ids::SearchResultsAlbum), selected);
    const PITargetOffer offer{.allowChoice = choice.mayChoose,
                              .albumNames = choice.albumNames,
                              .albumName = choice.currentName,
                              .newAlbumName = choice.newName,
                              .toNewAlbum = choice.isNew};
    CPlugInAlbum host(window);
    PIConfiguration wanted;
    const Result configured = RunPlugIn<IPictureSourcePlugIn>(classId, [&](IPictureSourcePlugIn& plugIn) {
        const auto answer = plugIn.Configure(host, window, offer);
        wanted = answer.value;
        return answer.result;
    });
    if (Failed(configured))
        return;

    choice.isNew = wanted.toNewAlbum;
    choice.chosenName = wanted.albumName;
    if (CAlbumItem* album = GetTargetAlbum(doc, choice, AlbumType::CorkBoard, wanted.description))
        ReportLoadingRefusal(album->LoadPictures(classId, wanted.parameters), wanted.albumName);
}

} // namespace tessaly
