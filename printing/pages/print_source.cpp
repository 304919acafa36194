#include "printing/pages/print_source.h"

#include "shared/database/kv_pic_set.h"
#include "shared/drives/locate.h"

#include <QFileInfo>

namespace tessaly {

CPicture LibraryPictures::LoadPicture(int index) const
{
    return CKVPicSet(m_database).ReadBlob(m_ids[index], BlobKind::Picture).value_or(CPicture());
}

std::optional<CPicInfo> LibraryPictures::GetInfo(int index) const
{
    return CPicInfoSet(m_database).GetPicInfo(m_ids[index]);
}

StorageFacts LibraryPictures::GetStorageFacts(int index) const
{
    const CKVPicSet blobs(m_database);
    const QString& picId = m_ids[index];
    StorageFacts facts;
    if (const auto thumbnail = blobs.GetBlobFacts(picId, BlobKind::Thumbnail))
        facts.thumbnailBytes = thumbnail->totalSize;

    const auto picture = blobs.GetBlobFacts(picId, BlobKind::Picture);
    if (picture && picture->storage != PicStorage::Linked) {
        facts.place = KeptIn::Database;
        facts.bytes = picture->totalSize;
    } else if (const auto link = blobs.ReadLink(picId)) {
        if (const LocatedFile located = LocatePictureFile(*link, AskUser::Yes)) {
            facts.place = KeptIn::File;
            facts.file = located.file;
            facts.bytes = QFileInfo(located.file.path).size();
        }
    }
    return facts;
}

} // namespace tessaly
