// The package reader on arbitrary bytes, seen through a descriptor as the player sees its own program file. A
// package that opens must give only ranges that can be read.

#include "player/package/package_reader.h"
#include "player/package/package_writer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>

namespace tessaly::player {
namespace {

std::span<const std::byte> Bytes(const char* text)
{
    return std::as_bytes(std::span(text, std::strlen(text)));
}

void WriteSeed(const std::filesystem::path& path, const PackageTail& tail,
               const std::vector<PictureRecord>& records)
{
    PackageWriter writer(path, tail);
    if (!writer.Start(Bytes("#!player")))
        return;
    for (const PictureRecord& record : records)
        writer.Append(record);
    writer.Finish();
}

void WriteSeeds(const std::filesystem::path& folder)
{
    PackageTail full;
    full.header = {.showNames = true,
                   .soundsPresent = true,
                   .picturesIncluded = true,
                   .thumbnailsIncluded = true,
                   .thumbnailBox = 100,
                   .delayMs = 2000,
                   .fieldZeroIndex = 1,
                   .midiIncluded = true,
                   .linkButton = true};
    full.midi = {std::byte{'M'}, std::byte{'T'}};
    full.link = "https://example.org";
    full.fieldNames = {"Title", "Name", "Notes"};
    WriteSeed(
        folder / "full", full,
        {{.name = "one", .fieldTexts = {"a", "one", ""}, .thumbnail = Bytes("t1"), .picture = Bytes("p1")},
         {.name = "two",
          .fieldTexts = {"", "", "b"},
          .thumbnail = Bytes("t2"),
          .picture = Bytes("p2"),
          .sound = Bytes("RIFF")}});

    PackageTail thumbnails;
    thumbnails.header = {.thumbnailsIncluded = true, .thumbnailBox = 80};
    WriteSeed(folder / "thumbnails", thumbnails, {{.thumbnail = Bytes("t")}});
}

int PackageFile()
{
    static const int fd = ::memfd_create("package", MFD_CLOEXEC);
    return fd;
}

void TryPackage(std::span<const std::uint8_t> bytes)
{
    const int fd = PackageFile();
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    const auto result = PackageReader::Open(fd, static_cast<std::int64_t>(bytes.size()));
    const auto* reader = std::get_if<PackageReader>(&result);
    if (!reader)
        return;
    if (reader->FieldNames().size() != static_cast<std::size_t>(reader->Header().fieldCount))
        std::abort();
    for (std::size_t i = 0; i < reader->Entries().size(); ++i) {
        if (const auto texts = reader->Texts(i); texts && texts->fields.size() != reader->FieldNames().size())
            std::abort();
        const DirectoryEntry& entry = reader->Entries()[i];
        for (const ByteRange range : {entry.thumbnail, entry.picture, entry.sound}) {
            if (!reader->Read(range))
                std::abort();
        }
    }
}

} // namespace
} // namespace tessaly::player

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* corpus = std::getenv("TESSALY_FUZZ_CORPUS"); corpus && *corpus)
        tessaly::player::WriteSeeds(corpus);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::player::TryPackage({data, size});
    return 0;
}
