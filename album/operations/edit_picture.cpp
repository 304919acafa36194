#include "album/operations/edit_picture.h"

#include "platform/imaging/lossless_turn.h"
#include "resources/strings/album_operations.h"
#include "resources/strings/picture.h"
#include "shared/database/stored_form.h"
#include "shared/database/transactions.h"
#include "shared/picture/color_text.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/background_work.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

bool ReadFileFacts(CPicEditRecord& record, const QString& name)
{
    try {
        if (!record.IsStored())
            record.file = imaging::ReadFileInfoAt(record.LinkedPath());
        else if (record.picture.IsCompressedOrLinked())
            record.file = imaging::ReadFileInfo(record.picture.Data());
        return true;
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus(), ids::ErrorReadingImage, name);
        return false;
    }
}

/// The file may be the only copy, so it loses as little as its format allows.
bool ReplaceLinkedFile(const CPicEditRecord& record, CPicture edited)
{
    edited.SetOrigin(record.LinkedPath());
    return edited.SaveFileWithOptions(record.LinkedPath(), {.format = record.file.format,
                                                            .bitsPerPixel = record.file.bitsPerPixel,
                                                            .quality = imaging::kBestFactor,
                                                            .transparentColor = edited.GetTransparentColor(),
                                                            .progressive = record.file.progressive,
                                                            .interlaced = record.file.interlaced});
}

QDateTime ModificationDate(const CPicEditRecord& record)
{
    const QDateTime written = record.IsStored() ? QDateTime() : QFileInfo(record.LinkedPath()).lastModified();
    return written.isValid() ? written : QDateTime::currentDateTime();
}

/// Nothing when the picture has to be encoded anew. Any thread.
std::optional<PictureUpdate> TurnedWithoutLoss(const CPicEditRecord& record, Turn turn)
{
    if (!IsJpegFamily(record.file.format))
        return std::nullopt;
    const MessageCapture silence; // the other way will meet the same trouble, and report it
    const auto file = record.IsStored() ? record.picture.Data() : ReadFileToGlobal(record.LinkedPath());
    const auto turned = file ? imaging::TurnLosslessly(*file, static_cast<int>(turn)) : std::nullopt;
    if (!turned)
        return std::nullopt;

    PictureUpdate update;
    update.data.Attach(*turned, record.IsStored() ? record.picture.Storage() : PicStorage::Jpeg);
    // Making the thumbnail also proves that the new file can be read.
    const CPicture thumbnail = MakeThumbnail(update.data);
    if (record.hasThumbnail)
        update.thumbnail = thumbnail;
    return thumbnail.IsEmpty() ? std::nullopt : std::optional(update);
}

bool RotatePicture(CAlbumDoc& doc, const CPicEditRecord& record, Turn turn)
{
    std::optional<PictureUpdate> update;
    if (RunInBackground([&] { return (update = TurnedWithoutLoss(record, turn)).has_value(); })) {
        const auto replaceFile = [&] { return WriteGlobalToFile(record.LinkedPath(), update->data.Data()); };
        return (record.IsStored() || RunInBackground(replaceFile)) &&
               FinishPictureUpdate(doc, record, *update);
    }

    CPicture picture = record.picture;
    return RunInBackground([&] { return picture.Decompress() && picture.Rotate(static_cast<int>(turn)); }) &&
           StoreEditedPicture(doc, record, picture);
}

/// For a picture whose file has been changed through another that links it too.
bool FollowFile(CAlbumDoc& doc, const CPicEditRecord& record)
{
    PictureUpdate update;
    if (record.hasThumbnail) {
        RunInBackground([&] {
            update.thumbnail = MakeThumbnail(record.picture);
            return true;
        });
    }
    return FinishPictureUpdate(doc, record, update);
}

} // namespace

std::optional<CPicEditRecord> PrepareEdit(CAlbumDoc& doc, const QString& picId)
{
    const QString name = doc.GetPicInfo(picId).value_or(CPicInfo()).name;
    const auto picture = doc.LoadPicture(picId);
    if (!picture) {
        ReportMessageString(ids::ErrorReadingImage, name);
        return std::nullopt;
    }

    CPicEditRecord record{picId, *picture, CKVPicSet(doc.Database()).OpenBlob(picId, BlobKind::Thumbnail)};
    if (!record.IsStored()) {
        const auto link = picture->FindLinkedFile();
        if (!link) {
            ReportImagingError(imaging::Status::FileNotFound, ids::ErrorReadingImage, record.LinkedPath());
            return std::nullopt;
        }
        record.picture.SetLinkedFile(*link);
    }
    if (!ReadFileFacts(record, record.IsStored() ? name : record.LinkedPath()))
        return std::nullopt;
    return record;
}

bool StoreEditedPicture(CAlbumDoc& doc, const CPicEditRecord& record, const CPicture& edited)
{
    if (record.file.hasMorePictures) {
        ReportMessageString(ids::HasMorePictures, doc.GetPicInfo(record.picId).value_or(CPicInfo()).name);
        return false;
    }
    PictureUpdate update{.data = edited};
    const auto encode = [&] {
        if (record.hasThumbnail)
            update.thumbnail = MakeThumbnail(edited);
        return record.IsStored() ? EncodeAsBefore(record.picture, update.data, record.file.bitsPerPixel)
                                 : ReplaceLinkedFile(record, edited);
    };
    return doc.CheckWritable() && !edited.IsEmpty() && RunInBackground(encode) &&
           FinishPictureUpdate(doc, record, update);
}

bool StoreEditedFile(CAlbumDoc& doc, const QString& picId, const QString& path)
{
    if (!doc.Pictures().Contains(picId) || !doc.CheckWritable())
        return false;
    const auto record = PrepareEdit(doc, picId);
    if (!record)
        return false;
    // A picture that has become a link since its copy was made has no place for the copy's changes.
    if (!record->IsStored())
        return path == record->LinkedPath() && FollowFile(doc, *record);

    PictureUpdate update;
    const auto read = [&] {
        if (!update.data.LoadFileKeepCompressed(path, false))
            return false;
        // Making the thumbnail also proves that the file can be read.
        const CPicture thumbnail = MakeThumbnail(update.data);
        if (thumbnail.IsEmpty()) {
            ReportMessageString(ids::ErrorReadingImage, ShownPath(path));
            return false;
        }
        if (record->hasThumbnail)
            update.thumbnail = thumbnail;
        if (!update.data.IsCompressedOrLinked())
            return EncodeAsBefore(record->picture, update.data);
        return record->picture.IsCompressedOrLinked() ||
               (update.data.Decompress() && EncodeAsBefore(record->picture, update.data));
    };
    return RunInBackground(read) && FinishPictureUpdate(doc, *record, update);
}

bool FinishPictureUpdate(CAlbumDoc& doc, const CPicEditRecord& record, const PictureUpdate& update)
{
    if (!doc.CheckWritable())
        return false;
    const bool written = RunTransaction(doc.Database(), [&] {
        CKVPicSet blobs(doc.Database());
        CPicInfoSet infos(doc.Database());
        auto info = infos.GetPicInfo(record.picId);
        if (!info)
            return false;
        info->dateModified = ModificationDate(record);
        return (!record.IsStored() || blobs.WritePrepared(record.picId, BlobKind::Picture, update.data)) &&
               blobs.WritePrepared(record.picId, BlobKind::Thumbnail, update.thumbnail) &&
               infos.PutPicInfo(record.picId, *info);
    });
    doc.RefreshPicture(record.picId); // a linked file has changed either way
    return written;
}

void RotateSelection(CAlbumDoc& doc, Turn turn)
{
    const QStringList picIds = doc.Selection().SelectedIds();
    if (picIds.isEmpty() || !doc.CheckWritable())
        return;
    CDlgProgress progress(ids::RotatePicturesTitle, StringId::None, Animation::None, StopButton::Shown);
    progress.SetRange(0, static_cast<int>(picIds.size()));
    progress.Create();

    QSet<QString> turnedFiles; // copies of a picture share its file, which is to turn only once
    for (int done = 0; done < picIds.size() && !progress.IsCancelled(); ++done) {
        progress.SetStatus(FormatString(ids::RotatingPictureOf,
                                        {QString::number(done + 1), QString::number(picIds.size())}));
        progress.SetPos(done);
        const auto record = PrepareEdit(doc, picIds[done]);
        if (!record)
            return;
        const QString file = QFileInfo(record->LinkedPath()).canonicalFilePath();
        if (!(turnedFiles.contains(file) ? FollowFile(doc, *record) : RotatePicture(doc, *record, turn)))
            return;
        if (!record->IsStored())
            turnedFiles.insert(file);
    }
}

} // namespace tessaly
