#include "plugins/diskhunt/file_search.h"

#include "platform/volumes/volumes.h"
#include "plugins/diskhunt/dialogs.h"
#include "plugins/diskhunt/picture_loader.h"
#include "plugins/diskhunt/strings.h"
#include "plugins/framework/host_calls.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

#include <map>
#include <span>

namespace tessaly {
namespace {

constexpr Result E_BAD_PATHNAME = MakeResult(0x800700A1);
constexpr std::chrono::seconds kStatusInterval{1};
constexpr std::size_t kRemovalBatch = 1000;

using Removal = IPlugInAlbum::Removal;

/// Asks for the disk while its drive is empty.
Result CheckStartFolder(const QString& folder)
{
    while (const auto drive = volumes::GetPathRoot(folder)) {
        if (volumes::VolumeOf(folder)) {
            if (QFileInfo(folder).isDir())
                return S_OK;
            break;
        }
        if (Ask({.text = FormatString(plugin_ids::InsertDisk, {ShownPath(*drive)}),
                 .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                 .defaultButton = QMessageBox::Ok,
                 .icon = QMessageBox::Warning}) != QMessageBox::Ok)
            return E_ABORT;
    }
    ReportMessageString(plugin_ids::InvalidDirectory, ShownPath(folder));
    return E_BAD_PATHNAME;
}

class FileSearch {
public:
    FileSearch(const CDiskHuntParms& parms, IPlugInAlbum& album, const QString& copyFolder)
        : m_parms(parms), m_root(QDir::cleanPath(parms.startDir)), m_album(album), m_lister(parms),
          m_loader(album, parms.storage, copyFolder)
    {
    }

    Result Run()
    {
        Result result = CheckStartFolder(m_root);
        if (Succeeded(result)) {
            m_progress.Create(m_album.GetParentWindow());
            result = Search();
            m_progress.DestroyWindow();
        }
        if (m_deleted > 0)
            m_album.AlbumChanged(IPlugInAlbum::Notify::Yes);
        if (m_loader.LastAdded())
            m_album.SelectItem(*m_loader.LastAdded());
        ReportCounts();
        return result;
    }

private:
    Result Search()
    {
        if (const Result read = m_parms.syncAlbum ? m_records.Read(m_album) : S_OK; Failed(read))
            return read;
        const Result walked = Walk(m_root);
        const Result flushed = m_loader.Flush();
        if (Failed(walked))
            return walked;
        return Failed(flushed) ? flushed : RemoveVanished();
    }

    Result Walk(const QString& folder)
    {
        ++m_foldersSearched;
        m_loader.EnterFolder();
        const FolderListing listing = m_lister.List(folder);
        m_filesScanned += listing.fileCount - std::ssize(listing.files);
        const volumes::Volume volume = volumes::VolumeOf(folder).value_or(volumes::Volume());

        for (const FoundFile& file : listing.files) {
            if (const Result result = Pause(); Failed(result))
                return result;
            ++m_filesScanned;
            if (const Result result = HandleFile(file, volume); Failed(result))
                return result;
        }
        if (const Result result = Pause(); Failed(result))
            return result;
        if (m_parms.subdirs)
            for (const QString& subfolder : listing.folders)
                if (const Result result = Walk(subfolder); Failed(result))
                    return result;
        return S_OK;
    }

    /// An unchanged file is never opened.
    Result HandleFile(const FoundFile& file, const volumes::Volume& volume)
    {
        FileRecord* record = m_records.Match(file.path, volume.serial);
        if (!record)
            return IsPictureFile(file.path) ? m_loader.Add(file.path) : S_FALSE;
        record->seen = true;
        if (!record->IsOutdatedBy(file) || !IsPictureFile(file.path))
            return S_OK;
        // Cameras use their file names again, and a stored picture doesn't tell which card it came from.
        if (!record->link && volume.pcCard)
            return m_loader.Add(file.path);
        m_loader.Update(*record, file);
        return S_OK;
    }

    /// Shows how far the walk has come, and adds the files that have waited long. E_ABORT after Stop.
    Result Pause()
    {
        if (m_nextStatus.hasExpired()) {
            m_nextStatus.setRemainingTime(kStatusInterval);
            m_progress.SetStatus(
                FormatString(m_parms.subdirs ? plugin_ids::FoldersSearched : plugin_ids::FilesScanned,
                             {QString::number(m_parms.subdirs ? m_foldersSearched : m_filesScanned),
                              QString::number(m_loader.AddedCount())}));
        }
        return m_progress.IsCancelled() ? E_ABORT : m_loader.FlushIfDue();
    }

    Result RemoveVanished()
    {
        m_progress.SetStatus(
            FormatString(plugin_ids::RemovingPictures, {QString::number(m_loader.AddedCount())}));
        m_progress.SetRange(0, static_cast<int>(m_records.All().size()));
        const std::span records(m_records.All());
        for (std::size_t first = 0; first < records.size(); first += kRemovalBatch) {
            const auto batch = records.subspan(first, std::min(kRemovalBatch, records.size() - first));
            if (const Result result = RemoveVanishedOf(batch); Failed(result))
                return result;
        }
        return S_OK;
    }

    Result RemoveVanishedOf(std::span<const FileRecord> records)
    {
        std::map<Removal, std::vector<PIAlbumItemPtr>> leaving;
        for (const FileRecord& record : records) {
            if (!record.seen && WasSearched(record.Path()) && record.HasVanished())
                if (const auto removal = record.link ? Removal::Final : RemovalOfStoredPictures())
                    leaving[*removal].push_back(record.item);
            m_progress.StepIt();
            if (m_progress.IsCancelled())
                return E_ABORT;
        }
        for (const auto& [removal, items] : leaving) {
            const auto removed = Reported(m_album, m_album.RemovePictures(items, removal));
            m_deleted += removed.value;
            if (!removed)
                return removed.result;
        }
        return S_OK;
    }

    bool WasSearched(const QString& path) const
    {
        return m_parms.subdirs ? volumes::IsWithin(path, m_root) : QFileInfo(path).path() == m_root;
    }

    /// The user decides once for the whole run.
    std::optional<Removal> RemovalOfStoredPictures()
    {
        if (!std::exchange(m_askedAboutStored, true))
            m_storedRemoval = AskAboutDeletedFiles(m_album.GetAlbumID().value != kPIDeletedPicturesId);
        return m_storedRemoval;
    }

    void ReportCounts() const
    {
        if (m_deleted > 0)
            ReportMessageNumber(plugin_ids::PicturesDeleted, m_deleted, Severity::Information);
        if (m_loader.UpdatedCount() > 0)
            ReportMessageNumber(plugin_ids::PicturesUpdated, m_loader.UpdatedCount(), Severity::Information);
        ReportMessageNumber(plugin_ids::PicturesAdded, m_loader.AddedCount(), Severity::Information);
    }

    const CDiskHuntParms& m_parms;
    const QString m_root;
    IPlugInAlbum& m_album;
    const FolderLister m_lister;
    PictureLoader m_loader;
    FileRecords m_records;
    CDlgProgress m_progress{plugin_ids::Searching, StringId::None, Animation::Search, StopButton::Shown};
    QDeadlineTimer m_nextStatus;
    bool m_askedAboutStored = false;
    std::optional<Removal> m_storedRemoval;
    qint64 m_foldersSearched = 0;
    qint64 m_filesScanned = 0;
    int m_deleted = 0;
};

} // namespace

Result RunSearch(const CDiskHuntParms& parms, SearchedMedium medium, IPlugInAlbum& album)
{
    const bool copies = medium == SearchedMedium::Card && parms.storage.storeFileRefs;
    const auto copyFolder = copies ? Reported(album, album.GetStorageFolder()) : Answer(QString());
    return copyFolder ? FileSearch(parms, album, copyFolder.value).Run() : copyFolder.result;
}

} // namespace tessaly
