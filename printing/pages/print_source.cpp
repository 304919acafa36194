#include "printing/pages/print_source.h"

#include "platform/base/errors.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/transactions.h"
#include "shared/drives/locate.h"
#include "shared/support/messages.h"

#include <QFileInfo>

namespace tessaly {

template <typename Read>
auto LibraryPictures::Unlocked(const Read& read) const -> decltype(read())
{
    if (m_lockAccepted)
        return read();
    decltype(read()) value{};
    try {
        ReadWithRetry(m_database, [&] { value = read(); });
    } catch (const std::exception& exception) {
        // Only a No to a lock stands for the rest of the print; any other failure is this read's alone.
        if (const auto* error = dynamic_cast<const DatabaseError*>(&exception); error && error->IsLocked())
            m_lockAccepted = true;
        ReportException(exception);
    }
    return value;
}

CPicture LibraryPictures::LoadPicture(int index) const
{
    return Unlocked(
        [&] { return CKVPicSet(m_database).ReadBlob(m_ids[index], BlobKind::Picture).value_or(CPicture()); });
}

std::optional<CPicInfo> LibraryPictures::GetInfo(int index) const
{
    return Unlocked([&] { return CPicInfoSet(m_database).GetPicInfo(m_ids[index]); });
}

StorageFacts LibraryPictures::GetStorageFacts(int index) const
{
    const CKVPicSet blobs(m_database);
    const QString& picId = m_ids[index];
    StorageFacts facts;
    std::optional<LinkedFile> link;
    Unlocked([&] {
        if (const auto thumbnail = blobs.GetBlobFacts(picId, BlobKind::Thumbnail))
            facts.thumbnailBytes = thumbnail->totalSize;
        const auto picture = blobs.GetBlobFacts(picId, BlobKind::Picture);
        if (picture && picture->storage != PicStorage::Linked) {
            facts.place = KeptIn::Database;
            facts.bytes = picture->totalSize;
        } else {
            link = blobs.ReadLink(picId);
        }
        return true;
    });
    // Asking for a disk holds nothing of the library.
    if (link) {
        if (const LocatedFile located = LocatePictureFile(*link, AskUser::Yes)) {
            facts.place = KeptIn::File;
            facts.file = located.file;
            facts.bytes = QFileInfo(located.file.path).size();
        }
    }
    return facts;
}

} // namespace tessaly
