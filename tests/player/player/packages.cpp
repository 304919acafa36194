#include "tests/player/player/packages.h"

#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

namespace tessaly::player::test {
namespace {

std::span<const std::byte> Span(const QByteArray& bytes)
{
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

std::vector<TestPicture> ThreePhotos()
{
    const char* names[] = {"One", "Two", "Three"};
    std::vector<TestPicture> pictures;
    pictures.reserve(std::size(names));
    for (int i = 0; i < 3; ++i) {
        pictures.push_back({names[i], testkit::JpegBytes(testkit::PhotoBitmap({100, 75}, i)),
                            testkit::JpegBytes(testkit::PhotoBitmap({400, 300}, i))});
    }
    return pictures;
}

void WritePackage(const QString& path, const QByteArray& player, const std::vector<TestPicture>& pictures,
                  bool thumbnails, const std::string& link)
{
    PackageTail tail;
    tail.header.showNames = true;
    tail.header.picturesIncluded = true;
    tail.header.thumbnailsIncluded = thumbnails;
    tail.header.thumbnailBox = 100;
    tail.header.delayMs = 5000;
    tail.fieldNames = {"Caption"};
    tail.header.linkButton = !link.empty();
    tail.link = link;
    PackageWriter writer(path.toStdString(), std::move(tail));
    ASSERT_TRUE(writer.Start(Span(player))) << writer.Error().message();
    std::vector<std::string> names;
    for (const TestPicture& picture : pictures) {
        const std::string name = picture.name.toStdString();
        PictureRecord record{name, {"About " + name}, {}, Span(picture.picture), {}};
        if (thumbnails)
            record.thumbnail = Span(picture.thumbnail);
        ASSERT_EQ(writer.Append(record), AppendResult::Appended);
    }
    ASSERT_TRUE(writer.Finish()) << writer.Error().message();
}

void WriteFieldsPackage(const QString& path, const QByteArray& player, const std::vector<std::string>& fields)
{
    PackageTail tail;
    tail.header.picturesIncluded = true;
    tail.header.delayMs = 5000;
    tail.fieldNames = fields;
    PackageWriter writer(path.toStdString(), std::move(tail));
    ASSERT_TRUE(writer.Start(Span(player))) << writer.Error().message();
    const QByteArray photo = testkit::JpegBytes(testkit::PhotoBitmap({400, 300}, 0));
    ASSERT_EQ(writer.Append({"One", fields, {}, Span(photo), {}}), AppendResult::Appended);
    ASSERT_TRUE(writer.Finish()) << writer.Error().message();
}

} // namespace tessaly::player::test
