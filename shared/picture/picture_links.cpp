// A link's block is the path and a zero byte; when the volume is known, its serial (least significant byte
// first), its label and another zero byte follow.

#include "shared/drives/locate.h"
#include "shared/picture/picture.h"

#include <QtEndian>

namespace tessaly {

void CPicture::SetLinkedFile(const LinkedFile& link)
{
    const LinkedFile stored = link.serial == kAnyVolume ? LinkTo(link.path) : link;
    QByteArray block = stored.path.toUtf8() + '\0';
    if (stored.serial != kAnyVolume) {
        const VolumeSerial serial = qToLittleEndian(stored.serial);
        block.append(reinterpret_cast<const char*>(&serial), sizeof serial);
        block += stored.label.toUtf8() + '\0';
    }
    Attach(std::move(block), PicStorage::Linked);
}

std::optional<LinkedFile> CPicture::GetLinkedFile() const
{
    const qsizetype pathLength = m_storage == PicStorage::Linked ? m_data.indexOf('\0') : -1;
    if (pathLength < 0)
        return std::nullopt;

    LinkedFile link{.path = QString::fromUtf8(m_data.first(pathLength))};
    const QByteArray volume = m_data.sliced(pathLength + 1);
    if (volume.size() > qsizetype{sizeof link.serial}) {
        link.serial = qFromLittleEndian<VolumeSerial>(volume.constData());
        link.label = QString::fromUtf8(volume.sliced(sizeof link.serial).split('\0').first());
    }
    return link;
}

std::optional<LinkedFile> CPicture::FindLinkedFile() const
{
    auto link = GetLinkedFile();
    if (!link || link->serial == kAnyVolume)
        return link;
    const LocatedFile located = LocatePictureFile(*link, AskUser::Yes);
    return located ? std::optional(located.file) : std::nullopt;
}

bool CPicture::LoadLinkedFile(bool keepCompressed)
{
    if (!keepCompressed)
        return m_storage == PicStorage::Linked && Decompress();

    const auto link = FindLinkedFile();
    CPicture loaded;
    if (!link || !loaded.LoadFileKeepCompressed(link->path, false))
        return false;
    TakeFrom(loaded);
    return true;
}

} // namespace tessaly
