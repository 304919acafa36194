#include "shelf/archive/restore.h"

#include "platform/base/errors.h"
#include "resources/strings/restore.h"
#include "shared/archive/archive_writer.h"
#include "shared/database/reporting.h"
#include "shared/support/file_names.h"
#include "shared/support/progress_dialog.h"
#include "shelf/archive/load_archive.h"
#include "shelf/document/log_checkpointer.h"
#include "shelf/document/write_ahead_log.h"

namespace tessaly {
namespace {

LoadedAlbum LoadArchiveFile(CShelfDoc& doc, const QString& path)
{
    if (const QString refusal = RefusalOfArchivePath(doc.DatabasePath(), path); !refusal.isEmpty())
        throw Error(refusal);
    CDlgProgress progress(ids::RestoreCaption, StringId::None, Animation::Restore, StopButton::Shown);
    progress.Create();

    // Only looked at: closing any descriptor of the library's own file would drop this process's locks on it.
    const QFileInfo file(path);
    if (!file.isReadable())
        throw FileError(path, qt_error_string(file.exists() ? EACCES : ENOENT));
    if (!HasEnoughDiskSpace(doc.DatabasePath(), file.size())) {
        ReportMessage(ids::NoRoomToRestore);
        return {};
    }
    LibraryDatabase archive(path, sql::Access::ReadOnly);
    // Even a small archive could leave a log on a full disk that can't be copied into the library.
    const WriteAheadLogPause pause(doc.Database());
    LogCheckpointer checkpointer(doc.Database(), file.size());
    LoadedAlbum album =
        LoadArchiveAlbum(archive, doc, progress,
                         {.bytes = checkpointer.BatchBytes(),
                          .hasRoomFor = [&](qint64 bytes) { return checkpointer.HasRoomFor(bytes); }});
    // What the disk refused may be lost at a power failure.
    if (!checkpointer.Finish())
        album.finished = false;
    return album;
}

} // namespace

bool RestoreArchiveFile(CShelfDoc& doc, const QString& path)
{
    if (!doc.IsOpen())
        return false;
    const LoadedAlbum album = Reported([&] { return LoadArchiveFile(doc, path); });

    const Severity severity = album.finished ? Severity::Information : Severity::Warning;
    if (album.loaded < album.archived)
        ReportMessageNumber(ids::PicturesNotRestored, album.archived - album.loaded, severity);
    if (album.finished)
        ReportMessageInserts(ids::PicturesRestored, severity, {album.loaded, album.record->name});
    else
        ReportMessage(ids::RestoreFailed);

    if (album.record)
        emit doc.Albums().ShowAlbum(album.record->id);
    return album.finished;
}

} // namespace tessaly
