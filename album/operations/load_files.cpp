#include "album/operations/load_files.h"

#include "resources/strings/album_operations.h"
#include "resources/strings/picture.h"
#include "shared/dialogs/picture/open_picture_dialog.h"
#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "shared/transfer/picture_pipeline.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "LoadFromFile";
constexpr char kPreviewName[] = "Preview";
constexpr char kStoreCopyName[] = "StoreInDB";
constexpr char kThumbnailName[] = "Thumbnail";

/// What has been prepared in this time is committed together.
constexpr std::chrono::milliseconds kGatheringTime{80};

/// Names them in one message, since the queue holds only a few.
class UnreadableFiles {
public:
    void Add(const QString& path, MessageRecords messages)
    {
        m_paths << path;
        m_lastMessages = std::move(messages);
    }

    void Report() const
    {
        if (m_paths.size() <= 1)
            return PostMessageRecords(m_lastMessages);
        QStringList lines;
        for (const QString& path : m_paths.mid(0, kMaxNamed))
            lines << FormatString(ids::ErrorReadingImage, {ShownPath(path)});
        if (m_paths.size() > kMaxNamed)
            lines << FormatString(ids::MoreUnreadableFiles, {QString::number(m_paths.size() - kMaxNamed)});
        ReportMessageText(lines.join('\n'));
    }

private:
    static constexpr qsizetype kMaxNamed = 10;

    QStringList m_paths;
    MessageRecords m_lastMessages;
};

/// Answers the ids of those that the database took.
QStringList StoreBatch(CAlbumDoc& doc, const std::vector<PreparedPicture>& batch, const QString& beforeId)
{
    const auto store = [&](qsizetype item) { return StorePicture(doc.Database(), batch[item]); };
    QStringList picIds = doc.AddPictures(std::ssize(batch), store, beforeId);
    picIds.removeAll(QString());
    return picIds;
}

} // namespace

std::optional<QString> ImportFile(CAlbumDoc& doc, const QString& path, const ImportOptions& options,
                                  const QString& beforeId)
{
    if (!doc.CheckWritable())
        return std::nullopt;
    if (!options.storeCopy)
        OfferDiskNames({path});
    const auto prepared = PreparePictureFile(path, options);
    return prepared ? doc.AddPicture(*prepared, beforeId) : std::nullopt;
}

QStringList LoadFiles(CAlbumDoc& doc, const QStringList& paths, const ImportOptions& options,
                      const QString& beforeId)
{
    if (paths.isEmpty() || !doc.CheckWritable())
        return {};
    if (!options.storeCopy)
        OfferDiskNames(paths);

    CDlgProgress progress(ids::LoadPicturesTitle, StringId::None, Animation::Archive, StopButton::Shown);
    progress.SetRange(0, static_cast<int>(paths.size()));
    progress.Create();

    PicturePipeline pipeline;
    for (const QString& path : paths)
        pipeline.Add([=] { return PreparePictureFile(path, options); },
                     options.storeCopy ? QFileInfo(path).size() : 0);

    QStringList added;
    UnreadableFiles unreadable;
    for (int done = 0; !pipeline.IsEmpty() && !progress.IsCancelled();) {
        progress.SetStatus(
            FormatString(ids::LoadingPictureOf, {QString::number(done + 1), QString::number(paths.size())}));
        progress.SetPos(done);

        std::vector<PreparedPicture> batch;
        for (PicturePipeline::Outcome& outcome : pipeline.Take(kGatheringTime)) {
            if (outcome.picture)
                batch.push_back(std::move(*outcome.picture));
            else
                unreadable.Add(paths[done], std::move(outcome.messages));
            ++done;
        }
        const QStringList stored = StoreBatch(doc, batch, beforeId);
        added << stored;
        if (stored.size() < std::ssize(batch))
            break; // a full or locked database would refuse the rest too
    }
    unreadable.Report();
    doc.Present(added);
    return added;
}

void LoadPicturesFromFiles(CAlbumDoc& doc, QWidget* parent)
{
    if (!doc.CheckWritable())
        return;
    const SettingsFile profile = Profile();
    OpenPictureOptions options{.preview = profile.GetBool(kSection, kPreviewName, true),
                               .storage =
                                   PictureStorageChoice{profile.GetBool(kSection, kStoreCopyName, false),
                                                        profile.GetBool(kSection, kThumbnailName, true)}};
    const QStringList paths = DoOpenPicturesDialog(options, parent);
    if (paths.isEmpty())
        return;

    const auto [storeCopy, storeThumbnail] = *options.storage;
    profile.WriteInt(kSection, kPreviewName, options.preview);
    profile.WriteInt(kSection, kStoreCopyName, storeCopy);
    profile.WriteInt(kSection, kThumbnailName, storeThumbnail);
    LoadFiles(doc, paths, {storeCopy, storeThumbnail});
}

} // namespace tessaly
