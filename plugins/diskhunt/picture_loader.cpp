#include "plugins/diskhunt/picture_loader.h"

#include "plugins/framework/host_calls.h"
#include "shared/picture/file_blocks.h"

namespace tessaly {
namespace {

constexpr int kMaxNameLength = 50;

/// A batch is small enough for Stop to be heard soon.
constexpr std::size_t kBatchFiles = 1000;
constexpr qint64 kBatchBytes = qint64{32} << 20;
constexpr std::chrono::milliseconds kBatchTime{200};

/// Loading looks at the header only.
bool CanBeDecoded(IPIPicture& picture)
{
    const auto trial = picture.Clone();
    return trial && Succeeded(trial.value->Decompress());
}

} // namespace

PictureLoader::PictureLoader(IPlugInAlbum& album, const StorageOptions& storage, QString copyFolder)
    : m_album(album), m_storage(storage), m_copyFolder(std::move(copyFolder))
{
}

Result PictureLoader::Add(const QString& path)
{
    const QFileInfo file(path);
    PIPictureInfo info{.name = file.completeBaseName().left(kMaxNameLength),
                       .dateModified = file.lastModified(),
                       .dateCreated = file.birthTime(),
                       .source = path,
                       .sourceType = PISourceType::File};
    if (const Result answer = m_asking ? Ask(path, info) : S_OK; answer != S_OK)
        return answer;

    if (!m_copyFolder.isEmpty()) {
        const auto copy = Copy(path);
        if (!copy)
            return S_FALSE;
        info.source = *copy;
    }

    if (m_waiting.empty())
        m_due.setRemainingTime(kBatchTime);
    m_waiting.push_back({info.source, info});
    if (!m_storage.storeFileRefs || m_storage.storeThumbnails)
        m_waitingBytes += file.size();
    // The first picture goes alone, to start the selection that the others join.
    return m_asking || m_added == 0 ? Flush() : FlushIfDue();
}

Result PictureLoader::FlushIfDue()
{
    const bool due = m_waiting.size() >= kBatchFiles || m_waitingBytes >= kBatchBytes || m_due.hasExpired();
    return due ? Flush() : S_OK;
}

Result PictureLoader::Flush()
{
    if (m_waiting.empty())
        return S_OK;
    const std::vector<PIPictureFile> files = std::exchange(m_waiting, {});
    m_waitingBytes = 0;

    using enum IPlugInAlbum::Storage;
    auto added = m_album.AddPictureFiles(files, m_storage.storeFileRefs ? Link : Database,
                                         {.storeThumbnail = m_storage.storeThumbnails});
    const Result result = added.result == E_PICTURE_REFUSED ? Reported(m_album, added.result) : S_OK;
    added.value.resize(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (added.value[index]) {
            m_lastAdded = added.value[index];
            if (++m_added == 1)
                m_album.RefreshItem(*m_lastAdded, IPlugInAlbum::Select::Only);
        } else if (!m_copyFolder.isEmpty()) {
            QFile::remove(files[index].path);
        }
    }
    return result;
}

void PictureLoader::Update(const FileRecord& record, const FoundFile& file)
{
    // A link needs no picture: the host makes its thumbnail from the file.
    PIPicturePtr picture;
    if (!record.link) {
        picture = Load(file.path);
        if (!picture || !CanBeDecoded(*picture) || Failed(picture->PrepareForStorage()))
            return;
    }
    if (Succeeded(m_album.UpdatePicture(*record.item, PIUpdate::Picture | PIUpdate::DateModified,
                                        picture.get(),
                                        {.dateModified = QDateTime::fromMSecsSinceEpoch(file.modified)})))
        ++m_updated;
}

PIPicturePtr PictureLoader::Load(const QString& path)
{
    const PIPicturePtr picture = m_album.CreatePicture().value;
    return picture && Succeeded(picture->LoadFile(path)) ? picture : nullptr;
}

/// S_OK to add it, S_FALSE to pass it over, or E_ABORT.
Result PictureLoader::Ask(const QString& path, PIPictureInfo& info)
{
    m_details.name = info.name;
    m_details.description.clear();
    const Result answer = m_album.AskPictureInfo({.preview = Load(path), .source = path}, m_details);
    if (answer == S_FALSE || answer == E_ABORT)
        return answer;
    m_asking = answer != S_ALBUM_YESTOALL;
    if (Succeeded(answer)) {
        info.name = m_details.name.left(kMaxNameLength);
        info.description = m_details.description;
    }
    return S_OK;
}

std::optional<QString> PictureLoader::Copy(const QString& path)
{
    const QFileInfo file(path);
    const auto copy = m_album.CreateUniqueFile(m_copyFolder, file.suffix(), m_nextCopyNumber);
    if (!copy)
        return std::nullopt;

    const MessageCapture silence;
    if (const auto bytes = ReadFileToGlobal(path); !bytes || !WriteGlobalToFile(copy.value, *bytes)) {
        QFile::remove(copy.value);
        return std::nullopt;
    }
    if (QFile written(copy.value); written.open(QIODevice::Append))
        written.setFileTime(file.lastModified(), QFile::FileModificationTime);
    return copy.value;
}

} // namespace tessaly
