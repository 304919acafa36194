#include "plugins/diskhunt/picture_loader.h"

#include "plugins/framework/host_calls.h"
#include "shared/picture/file_blocks.h"

namespace tessaly {
namespace {

constexpr int kMaxNameLength = 50;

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

    const bool copies = !m_copyFolder.isEmpty();
    if (copies) {
        const auto copy = Copy(path);
        if (!copy)
            return S_FALSE;
        info.source = *copy;
    }

    using enum IPlugInAlbum::Storage;
    const auto added = m_album.AddPictureFile(info.source, m_storage.storeFileRefs ? Link : Database, info,
                                              {.storeThumbnail = m_storage.storeThumbnails});
    if (!added) {
        if (copies)
            QFile::remove(info.source);
        return added.result == E_PICTURE_REFUSED ? Reported(m_album, added.result) : S_FALSE;
    }
    m_lastAdded = added.value;
    if (++m_added == 1)
        m_album.RefreshItem(*m_lastAdded, IPlugInAlbum::Select::Only);
    return S_OK;
}

void PictureLoader::Update(const FileRecord& record, const FoundFile& file)
{
    // A link needs no picture: the host makes its thumbnail from the file.
    PIPicturePtr picture;
    if (!record.link) {
        picture = Load(file.path);
        if (!picture || Failed(picture->PrepareForStorage()))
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
