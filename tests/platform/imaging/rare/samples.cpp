#include "tests/platform/imaging/rare/samples.h"

#include <QBuffer>

#include <random>

namespace tessaly::imaging::samples {

Bitmap Picture(int bitsPerPixel, QSize size)
{
    std::mt19937 random(bitsPerPixel);
    Bitmap bitmap(size, bitsPerPixel);
    if (bitmap.HasPalette() && bitsPerPixel > 1) {
        Palette palette = bitmap.GetPalette();
        std::ranges::generate(palette, std::ref(random));
        bitmap.SetPalette(palette);
    }
    const int pixelSize = std::max(1, bitsPerPixel / 8);
    const int usedBits = bitsPerPixel > 1 && bitsPerPixel < 8 ? (1 << bitsPerPixel) - 1 : 0xFF;
    for (int y = 0; y < size.height(); ++y) {
        std::uint8_t* row = bitmap.MutableRow(y);
        for (qsizetype i = 0; i < bitmap.BytesPerLine(); ++i) {
            const bool inRun = y % 3 == 0 && i >= pixelSize;
            row[i] = inRun ? row[i - pixelSize] : random() & usedBits;
            if (bitsPerPixel == 16 && i % 2 == 1)
                row[i] &= 0x7F;
            if (bitsPerPixel == 32 && i % 4 == 3)
                row[i] = 0xFF;
        }
    }
    return bitmap;
}

QByteArray Through(const QString& pipeline, const QByteArray& input)
{
    const QString path = testkit::WriteFile(testkit::HomePath("input"), input);
    const QString script = R"(IN=$1 HELPER=$2; pillow() { /usr/bin/python3 "$HELPER" "$@"; }; exec <"$IN"; )";
    return testkit::Run("bash", {"-eo", "pipefail", "-c", script + pipeline, "bash", path,
                                 testkit::SourcePath("tests/platform/imaging/rare/pillow.py")});
}

QByteArray WrittenBy(const QString& pipeline, const Bitmap& picture)
{
    QBuffer ppm;
    picture.Image().convertToFormat(QImage::Format_RGB32).save(&ppm, "PPM");
    return Through(pipeline, ppm.data());
}

Bitmap DecodeChecked(const QByteArray& file, Format format)
{
    Bitmap bitmap = Decode(file);
    const QString path = testkit::WriteFile(testkit::HomePath("misnamed.jpg"), file);
    for (const FileInfo& info : {ReadFileInfo(file), ReadFileInfoAt(path)}) {
        EXPECT_EQ(info.format, format);
        EXPECT_EQ(info.size, bitmap.Size());
        EXPECT_EQ(info.bitsPerPixel, bitmap.BitsPerPixel());
    }
    return bitmap;
}

Status StatusOfDecoding(QByteArrayView file)
{
    try {
        Decode(file);
        return Status::Ok;
    } catch (const Failure& failure) {
        return failure.GetStatus();
    }
}

int Difference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return 256;
    int greatest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            for (const auto level : std::array<int (*)(QRgb), 4>{qRed, qGreen, qBlue, qAlpha})
                greatest = std::max(greatest, std::abs(level(one.pixel(x, y)) - level(other.pixel(x, y))));
        }
    }
    return greatest;
}

} // namespace tessaly::imaging::samples
