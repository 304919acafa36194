// The clipboard and drag blocks on any bytes, as each format reads them from the data of a drop. A block that
// reads comes back the same from what it writes.

#include "fuzz/kit/seeded_target.h"
#include "shared/transfer/clip_block.h"

#include <QMimeData>

#include <cstdlib>

namespace tessaly {
namespace {

constexpr ClipFormat kFormats[] = {ClipFormat::Album, ClipFormat::Picture, ClipFormat::Shelf};

void CheckBlock(const CPicClipBlock& block)
{
    if (block.entries.empty() || block.current < CPicClipBlock::kNoCurrent ||
        block.current >= std::ssize(block.entries))
        std::abort();
    if (CPicClipBlock::FromBytes(block.ToBytes(), block.format) != block)
        std::abort();
    if (!block.CurrentPictureId().isEmpty() && !block.PictureIds().contains(block.CurrentPictureId()))
        std::abort();
}

void TryBlock(QByteArrayView bytes)
{
    for (const ClipFormat format : kFormats) {
        QMimeData data;
        data.setData(MimeType(format), bytes.toByteArray());
        if (const auto block = CPicClipBlock::From(data, format))
            CheckBlock(*block);
    }
}

void WriteBlock(const QString& path, const CPicClipBlock& block)
{
    fuzz::WriteSeed(path, block.ToBytes());
}

} // namespace

void fuzz::WriteSeeds(const QDir& folder)
{
    WriteBlock(folder.filePath("albums"),
               {.format = ClipFormat::Album, .entries = {{"Kq3vTn8aZp", ""}, {"a1", ""}}, .current = 1});
    WriteBlock(folder.filePath("pictures"), {.format = ClipFormat::Picture,
                                             .entries = {{"Kq3vTn8aZp", "Bx7QmW2cLd"}, {}, {"a1", "p\u00e9"}},
                                             .current = 0});
    WriteBlock(folder.filePath("shelf"), {.format = ClipFormat::Shelf, .entries = {{"Shelf01", ""}}});
}

void fuzz::TryInput(QByteArrayView input)
{
    TryBlock(input);
}

} // namespace tessaly
