// The clipboard and drag blocks on any bytes, as each format reads them from the data of a drop. A block that
// reads comes back the same from what it writes.

#include "shared/transfer/clip_block.h"

#include <QDir>
#include <QFile>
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

void WriteSeed(const QString& path, const CPicClipBlock& block)
{
    if (QFile file(path); file.open(QIODevice::WriteOnly))
        file.write(block.ToBytes());
}

void WriteSeeds(const QDir& folder)
{
    WriteSeed(folder.filePath("albums"),
              {.format = ClipFormat::Album, .entries = {{"Kq3vTn8aZp", ""}, {"a1", ""}}, .current = 1});
    WriteSeed(folder.filePath("pictures"), {.format = ClipFormat::Picture,
                                            .entries = {{"Kq3vTn8aZp", "Bx7QmW2cLd"}, {}, {"a1", "p\u00e9"}},
                                            .current = 0});
    WriteSeed(folder.filePath("shelf"), {.format = ClipFormat::Shelf, .entries = {{"Shelf01", ""}}});
}

} // namespace
} // namespace tessaly

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const QString corpus = qEnvironmentVariable("TESSALY_FUZZ_CORPUS"); !corpus.isEmpty())
        tessaly::WriteSeeds(corpus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::TryBlock(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
