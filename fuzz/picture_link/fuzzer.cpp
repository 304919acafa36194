// A picture's link block on any bytes, as the database hands it over. A link that reads is written back to
// the same link. Nothing here looks for the file: that is the file system's business, not the block's.

#include "fuzz/kit/seeded_target.h"
#include "shared/picture/picture.h"

#include <cstdlib>

namespace tessaly {
namespace {

void TryLink(QByteArrayView bytes)
{
    CPicture stored;
    stored.Attach(bytes.toByteArray(), PicStorage::Linked);
    const auto link = stored.GetLinkedFile();
    if (!link)
        return;
    if (link->path.contains(QChar(u'\0')) || link->label.contains(QChar(u'\0')))
        std::abort();
    // Without a serial, writing would ask the volume of the path.
    if (link->serial == kAnyVolume)
        return;
    CPicture written;
    written.SetLinkedFile(*link);
    if (written.GetLinkedFile() != link)
        std::abort();
}

} // namespace

void fuzz::WriteSeeds(const QDir& folder)
{
    CPicture link;
    link.SetLinkedFile({.path = "/media/photos/Holiday/sea.jpg", .serial = 0x1234ABCD, .label = "PHOTOS"});
    fuzz::WriteSeed(folder.filePath("volume"), link.Data());
    link.SetLinkedFile({.path = "/home/me/Caf\u00e9 1.png", .serial = 7, .label = {}});
    fuzz::WriteSeed(folder.filePath("unlabelled"), link.Data());
    fuzz::WriteSeed(folder.filePath("path"), "/home/me/only the path.jpg" + QByteArray(1, '\0'));
}

void fuzz::TryInput(QByteArrayView input)
{
    TryLink(input);
}

} // namespace tessaly
