#include "album/devices/device_transfer.h"

#include "resources/strings/album.h"
#include "resources/strings/devices.h"
#include "resources/strings/picture.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/format_table.h"
#include "shared/support/background_work.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "shared/support/unique_files.h"

#include <QScopeGuard>

namespace tessaly {

bool AskLoadOptions(const CAlbumDoc& doc, CPicLoadOptions& options, QWidget* parent)
{
    CAlbumTarget target{.albumNames = {doc.Album().name}, .currentName = doc.Album().name};
    return doc.CheckWritable() && options.DoLoadPicturesDialog(target, parent);
}

DeviceTransfer::DeviceTransfer(CAlbumDoc& doc, CPicLoadOptions options, StringId status)
    : m_doc(doc), m_options(std::move(options)),
      m_progress(ids::LoadFromDeviceTitle, status, Animation::Camera, StopButton::Shown)
{
}

Result DeviceTransfer::Run(CAlbumDoc& doc, const CPicLoadOptions& options, StringId status,
                           CountReport report, const std::function<Result(DeviceTransfer&)>& work)
{
    if (!doc.CheckWritable())
        return E_ACCESSDENIED;
    const CAlbumDoc::BusyScope busy(doc);
    if (!busy)
        return E_ALBUM_BUSY;

    DeviceTransfer transfer(doc, options, status);
    transfer.m_progress.Create();
    const Result result = work(transfer);
    transfer.m_progress.DestroyWindow();
    if (transfer.m_added > 0 && (report == CountReport::Always || Succeeded(result)))
        ReportMessageNumber(ids::PicturesAdded, transfer.m_added, Severity::Information);
    return result;
}

Result DeviceTransfer::PrepareFolder()
{
    if (!m_options.keepAsFiles)
        return S_OK;
    const CreatedPath folder = CreateAlbumFolder(m_doc.Album().name);
    m_folder = folder.path;
    return folder.result;
}

bool DeviceTransfer::Add(const CPicture& picture, CPicInfo info, const QString& extension)
{
    CreatedPath file;
    if (m_options.keepAsFiles) {
        file = CreateNumberedFile(
            m_folder,
            extension.isEmpty() ? GetSharedFileExtension(picture.GetFileFormat()).toLower() : extension,
            m_nextFileNumber);
        if (!file)
            return false;
    }
    auto discardFile = qScopeGuard([&] {
        if (m_options.keepAsFiles)
            QFile::remove(file.path);
    });
    if (info.name.isEmpty()) {
        info.name = m_options.keepAsFiles ? QFileInfo(file.path).completeBaseName()
                                          : FormatString(ids::PictureNumber, {QString::number(m_added + 1)});
    }

    PreparedPicture prepared{.info = info, .picture = picture};
    const auto prepare = [&] {
        // Making the thumbnail also proves that the picture can be read.
        const CPicture thumbnail = MakeThumbnail(picture);
        if (thumbnail.IsEmpty()) {
            ReportMessageString(ids::ErrorReadingImage, info.name);
            return false;
        }
        if (m_options.storeThumbnails)
            prepared.thumbnail = thumbnail;
        if (!m_options.keepAsFiles)
            return true;
        prepared.picture.SetLinkedFile({.path = file.path});
        return WriteGlobalToFile(file.path, picture.Data());
    };
    const auto picId = RunInBackground(prepare) ? m_doc.AddPicture(prepared) : std::nullopt;
    if (!picId)
        return false;
    discardFile.dismiss();

    // The album adds what it takes in to the selection; a transfer keeps its first picture selected alone.
    if (++m_added == 1)
        m_firstId = *picId;
    m_doc.Selection().Select(m_firstId, Others::Deselect);
    emit m_doc.ShowPicture(*picId);
    return true;
}

} // namespace tessaly
