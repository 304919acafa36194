#include "tests/player/package/package_files.h"

#include "tests/kit/kit.h"

#include <QtEndian>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tessaly::player::test {

std::span<const std::byte> Bytes(const char* text)
{
    return std::as_bytes(std::span(text, std::strlen(text)));
}

QByteArray Le(std::int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

std::int32_t IntAt(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(file.constData() + offset);
}

void SetIntAt(QByteArray& file, qsizetype offset, std::int32_t value)
{
    file.replace(offset, 4, Le(value));
}

void WritePackage(const QString& path, const char* player, PackageTail tail,
                  const std::vector<PictureRecord>& records)
{
    PackageWriter writer(path.toStdString(), std::move(tail));
    ASSERT_TRUE(writer.Start(Bytes(player))) << writer.Error().message();
    for (const PictureRecord& record : records)
        ASSERT_EQ(writer.Append(record), AppendResult::Appended);
    ASSERT_TRUE(writer.Finish()) << writer.Error().message();
}

namespace {

std::variant<PackageReader, PackageFault> OpenDescriptor(int fd)
{
    const off_t size = ::lseek(fd, 0, SEEK_END);
    return PackageReader::Open(fd, size);
}

} // namespace

std::variant<PackageReader, PackageFault> OpenPackage(const QString& path)
{
    // The reader works on the descriptor for as long as it lives; a test's few descriptors may stay open.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    return OpenDescriptor(fd);
}

std::variant<PackageReader, PackageFault> OpenBytes(const QByteArray& file)
{
    const int fd = ::memfd_create("package", MFD_CLOEXEC);
    EXPECT_EQ(::write(fd, file.constData(), static_cast<size_t>(file.size())), file.size());
    return OpenDescriptor(fd);
}

Landmarks Locate(const QByteArray& file)
{
    Landmarks at;
    at.header = IntAt(file, file.size() - 12);
    at.midiLength = at.header + 56;
    at.linkLength = at.midiLength + 4 + IntAt(file, at.midiLength);
    at.directory = file.size() - 12 - 28 * IntAt(file, at.header);
    return at;
}

} // namespace tessaly::player::test
