#include "shared/transfer/incoming_pictures.h"

#include "shared/database/reporting.h"
#include "shared/transfer/picture_mime_data.h"

#include <QUrl>

namespace tessaly {

bool OffersPictures(const QMimeData& data)
{
    return data.hasFormat(MimeType(ClipFormat::Picture)) || data.hasUrls() || data.hasImage();
}

IncomingPictures IncomingPictures::From(const QMimeData& data, Qt::KeyboardModifiers modifiers)
{
    if (data.hasFormat(MimeType(ClipFormat::Picture))) {
        const auto block = CPicClipBlock::From(data, ClipFormat::Picture);
        if (!block)
            return {};
        return {.picIds = block->PictureIds(),
                .databasePath = SourceDatabaseOf(data),
                .move = modifiers.testFlag(Qt::ControlModifier) ? std::nullopt : MoveTicket::From(data)};
    }

    // A browser offers the web address of a picture beside its pixels.
    IncomingPictures incoming;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile())
            incoming.files << url.toLocalFile();
    }
    if (incoming.files.isEmpty())
        incoming.bitmap = data.imageData().value<QImage>();
    return incoming;
}

PictureCopier::PictureCopier(const QString& sourcePath, LibraryDatabase& target) : m_target(target)
{
    if (sourcePath.isEmpty() || QFileInfo(sourcePath) == QFileInfo(target.Path())) {
        m_source = &target;
        return;
    }
    m_other = Reported([&] { return OpenDaoDatabase(sourcePath, sql::Access::ReadOnly); });
    m_source = m_other.get();
}

std::optional<QString> PictureCopier::Copy(const QString& picId)
{
    if (!m_source)
        return std::nullopt;
    const auto facts = CKVPicSet(*m_source).GetBlobFacts(picId, BlobKind::Picture);
    const bool hasData = facts && facts->storage != PicStorage::Empty && facts->totalSize > 0;
    return hasData ? CopyPicture(*m_source, picId, m_target) : std::nullopt;
}

} // namespace tessaly
