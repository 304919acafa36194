// What a plug-in reads and asks. The changes are in plugin_album_changes.cpp.

#include "album/plugin_host/plugin_album.h"

#include "album/dialogs/load_picture_dialog.h"
#include "album/plugin_host/album_enumerators.h"
#include "shared/dialogs/fields/field_list.h"
#include "shared/plugin/pi_picture.h"
#include "shared/support/unique_files.h"

#include <QApplication>

namespace tessaly {
namespace {

Answer<QString> ToAnswer(const CreatedPath& created)
{
    return {created.path, created.result};
}

Result ToResult(LoadPictureAnswer answer)
{
    switch (answer) {
    case LoadPictureAnswer::Yes:
        return S_OK;
    case LoadPictureAnswer::YesToAll:
        return S_ALBUM_YESTOALL;
    case LoadPictureAnswer::No:
        return S_FALSE;
    case LoadPictureAnswer::NoToAll:
        return E_ABORT;
    }
    return E_UNEXPECTED;
}

} // namespace

CPlugInAlbum::CPlugInAlbum(CAlbumDoc& doc, QWidget* window, QString currentId)
    : m_doc(doc), m_window(window), m_currentId(std::move(currentId)),
      m_album(std::make_shared<HostedAlbum>(doc))
{
}

CPlugInAlbum::~CPlugInAlbum()
{
    m_album->thumbnails.Finish();
}

Result CPlugInAlbum::OnItem(IPIAlbumItem& item, const std::function<Result(const QString&)>& body) const
{
    m_album->waitingCalls.Answer();
    return InterfaceMethod(IPlugInAlbum::kId, [&] {
        const QString picId = item.GetID().value;
        return m_doc.Pictures().Contains(picId) ? body(picId) : E_PI_NODOCUMENT;
    });
}

Answer<QString> CPlugInAlbum::GetAlbumID()
{
    return FromAlbum<QString>([this] { return m_doc.Album().id; });
}

Answer<QString> CPlugInAlbum::GetAlbumName()
{
    return FromAlbum<QString>([this] { return m_doc.Album().name; });
}

Answer<QString> CPlugInAlbum::GetDescription()
{
    return FromAlbum<QString>([this] { return m_doc.Album().description; });
}

Answer<int> CPlugInAlbum::GetPictureCount()
{
    return FromAlbum<int>([this] { return m_doc.Pictures().Count(); });
}

Result CPlugInAlbum::IsReadOnly()
{
    m_album->waitingCalls.Answer();
    if (!m_doc.IsLoaded())
        return E_PI_NODOCUMENT;
    return m_doc.Album().readOnly ? S_OK : S_FALSE;
}

Result CPlugInAlbum::CanModify()
{
    m_album->waitingCalls.Answer();
    if (!m_doc.IsLoaded())
        return E_PI_NODOCUMENT;
    return m_doc.Album().readOnly ? S_FALSE : S_OK;
}

Answer<EnumAlbumItemsPtr> CPlugInAlbum::EnumItems()
{
    return FromAlbum<EnumAlbumItemsPtr>([this]() -> EnumAlbumItemsPtr {
        return std::make_shared<CEnumAlbumItems>(m_album, CEnumAlbumItems::Cover::All);
    });
}

Answer<EnumAlbumItemsPtr> CPlugInAlbum::EnumSelectedItems()
{
    return FromAlbum<EnumAlbumItemsPtr>([this]() -> EnumAlbumItemsPtr {
        return std::make_shared<CEnumAlbumItems>(m_album, CEnumAlbumItems::Cover::Selected);
    });
}

Answer<PIPicturePtr> CPlugInAlbum::CreatePicture()
{
    m_album->waitingCalls.Answer();
    return CPIPicture::Create();
}

Result CPlugInAlbum::AskPictureInfo(const PIQuestion& question, PIDetails& details)
{
    m_album->waitingCalls.Answer();
    return InterfaceMethod(IPlugInAlbum::kId, [&] {
        CDlgLoadPicture dialog(CPIPicture::ContentsOf(question.preview.get()), question.source,
                               Rotation::NotAllowed, m_window);
        dialog.SetFields(details.shown, details.name, details.description);
        if (!question.prompt.isEmpty())
            dialog.SetQuestion(question.prompt);
        dialog.SetCaption(question.caption);

        const Result result = ToResult(dialog.DoModal());
        if (result == S_OK || result == S_ALBUM_YESTOALL)
            details = {dialog.AreFieldsShown(), dialog.GetFields().name, dialog.GetFields().description};
        return result;
    });
}

Result CPlugInAlbum::AlbumChanged(Notify notify)
{
    m_album->waitingCalls.Answer();
    return InterfaceMethod(IPlugInAlbum::kId, [&] {
        m_album->thumbnails.Finish(); // the views have followed every other change as it was made
        if (notify == Notify::Yes && !m_doc.IsDeletedPictures())
            m_doc.NotifyController(LibraryNotification::DeletedPicturesChanged);
        return S_OK;
    });
}

Result CPlugInAlbum::RefreshItem(IPIAlbumItem& item, Select select)
{
    return OnItem(item, [&](const QString& picId) {
        m_doc.Selection().Select(picId, select == Select::Only ? Others::Deselect : Others::Keep);
        return S_OK;
    });
}

Result CPlugInAlbum::SelectItem(IPIAlbumItem& item)
{
    return OnItem(item, [this](const QString& picId) {
        emit m_doc.ShowPicture(picId);
        return S_OK;
    });
}

Answer<QString> CPlugInAlbum::GetStorageFolder()
{
    return FromAlbum<QString>([this] { return ToAnswer(CreateAlbumFolder(m_doc.Album().name)); });
}

Answer<QString> CPlugInAlbum::MakeUniqueFileName(const QString& folder, const QString& name)
{
    return FromAlbum<QString>([&] {
        return folder.isEmpty()
                   ? E_INVALIDARG
                   : ToAnswer(tessaly::CreateUniqueFile(folder, name, m_takenNames[{folder, name}]));
    });
}

Answer<QString> CPlugInAlbum::CreateUniqueFile(const QString& folder, const QString& extension, int& counter)
{
    return FromAlbum<QString>([&] {
        return folder.isEmpty() ? E_INVALIDARG : ToAnswer(CreateNumberedFile(folder, extension, counter));
    });
}

Answer<QString> CPlugInAlbum::GetFieldName(PIField field)
{
    const auto id = static_cast<DataFieldId>(field);
    return FromAlbum<QString>([&] {
        return IsDataField(id) ? Answer<QString>(m_doc.FieldNames().GetFieldName(id)) : E_INVALIDARG;
    });
}

Answer<std::vector<PIField>> CPlugInAlbum::ChooseFields(const std::vector<PIField>& fields, int capacity)
{
    return FromAlbum<std::vector<PIField>>([&]() -> Answer<std::vector<PIField>> {
        CFieldList list{.maxCount = capacity};
        for (const PIField field : fields)
            list.ids << static_cast<DataFieldId>(field);
        if (capacity < 1 || capacity < list.ids.size() || !std::ranges::all_of(list.ids, IsDataField))
            return E_INVALIDARG;

        QWidget* wizard = QApplication::activeModalWidget();
        if (!list.DoDataFieldsDialog(m_doc.FieldNames(), wizard ? wizard : m_window))
            return E_ABORT;
        std::vector<PIField> chosen;
        for (const DataFieldId id : list.ids)
            chosen.push_back(static_cast<PIField>(id));
        return chosen;
    });
}

Answer<QString> CPlugInAlbum::GetPictureName()
{
    m_album->waitingCalls.Answer();
    return AnsweringMethod<QString>(IPlugInPictureHost::kId, [this] {
        const auto info = m_currentId.isEmpty() ? std::nullopt : m_doc.GetPicInfo(m_currentId);
        return info ? Answer<QString>(info->name) : E_PI_NODOCUMENT;
    });
}

} // namespace tessaly
