#include "magick_module.h"

#include <Magick++.h>

#include <mutex>

namespace tessaly::imaging {
namespace {

/// PICT and WMF files can embed other files. Whatever those claim to be, no program is run for them and no
/// coder is reached but these. MIFF is how the bitmaps of a drawing are passed on within the library.
constexpr const char* kPolicy = R"(<policymap>
  <policy domain="delegate" rights="none" pattern="*"/>
  <policy domain="filter" rights="none" pattern="*"/>
  <policy domain="path" rights="none" pattern="@*"/>
  <policy domain="coder" rights="none" pattern="*"/>
  <policy domain="coder" rights="read|write" pattern="MIFF"/>
  <policy domain="coder" rights="read" pattern="{CALS,DIB,GROUP4,ICO,JPEG,PCD,PCX,PICT,PSD,TGA,TIFF,WMF,WPG}"/>
</policymap>)";

constexpr Magick::MagickSizeType kMemoryLimit = 1 << 30;
constexpr Magick::MagickSizeType kListLimit = 8192;

/// The system's own policy may lower the limits further.
bool Start()
{
    Magick::InitializeMagick(nullptr); // installs no signal handlers
    Magick::ResourceLimits::memory(kMemoryLimit);
    Magick::ResourceLimits::disk(kMemoryLimit);
    Magick::ResourceLimits::listLength(kListLimit);
    Magick::ResourceLimits::thread(1);

    const std::unique_ptr<MagickCore::ExceptionInfo, decltype(&MagickCore::DestroyExceptionInfo)> exception(
        MagickCore::AcquireExceptionInfo(), &MagickCore::DestroyExceptionInfo);
    MagickCore::SetMagickSecurityPolicy(kPolicy, exception.get());
    return !MagickCore::IsRightsAuthorized(MagickCore::CoderPolicyDomain, MagickCore::ReadPolicyRights,
                                           "MVG");
}

/// Parts of a file may be larger than the picture that they make up, but not without bound.
void LimitSidesFor(QSize size)
{
    constexpr int kHarmlessSide = 4096;
    const int side = std::max({size.width(), size.height(), kHarmlessSide});
    Magick::ResourceLimits::width(side);
    Magick::ResourceLimits::height(side);
}

Magick::Image Load(QByteArrayView file, const MagickRequest& request)
{
    Magick::Image image;
    image.magick(request.coder);
    image.subImage(request.scene);
    image.subRange(1);
    if (request.density > 0)
        MagickCore::CloneString(&image.imageInfo()->density, QByteArray::number(request.density, 'f'));
    if (!request.keepAlpha)
        image.defineValue("psd", "alpha-unblend", "off");
    try {
        image.read(Magick::Blob(file.data(), file.size()));
    } catch (const Magick::WarningCorruptImage&) {
        throw;
    } catch (const Magick::WarningCoder&) { // rows are missing from a fax
        throw;
    } catch (const Magick::Warning&) {
        if (!image.isValid())
            throw;
    }

    image.quiet(true);
    if (request.applyOrientation)
        image.autoOrient();
    if (image.colorSpace() != Magick::sRGBColorspace && image.colorSpace() != Magick::GRAYColorspace)
        image.colorSpace(Magick::sRGBColorspace);
    return image;
}

QImage Allocate(const Magick::Image& image, QImage::Format format)
{
    QImage picture(static_cast<int>(image.columns()), static_cast<int>(image.rows()), format);
    if (picture.isNull())
        throw std::bad_alloc();
    return picture;
}

QImage ToIndexed(const Magick::Image& image)
{
    QImage picture = Allocate(image, QImage::Format_Indexed8);
    const auto level = [](Magick::Quantum value) { return (value + 128) / 257; };
    QList<QRgb> palette;
    for (size_t i = 0; i < image.colorMapSize(); ++i) {
        const Magick::PixelPacket& color = image.constImage()->colormap[i];
        palette.append(qRgb(level(color.red), level(color.green), level(color.blue)));
    }
    picture.setColorTable(palette);
    for (int y = 0; y < picture.height(); ++y) {
        image.getConstPixels(0, y, image.columns(), 1);
        std::transform(image.getConstIndexes(), image.getConstIndexes() + image.columns(),
                       picture.scanLine(y),
                       [&](Magick::IndexPacket index) { return index < palette.size() ? index : 0; });
    }
    return picture;
}

QImage ToPicture(Magick::Image image, bool keepAlpha)
{
    if (!keepAlpha && image.classType() == Magick::PseudoClass && image.colorMapSize() <= 256)
        return ToIndexed(image);
    const bool alpha = keepAlpha && image.matte();
    QImage picture = Allocate(image, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        image.write(0, y, image.columns(), 1, alpha ? "RGBA" : "RGB", Magick::CharPixel, picture.scanLine(y));
    return picture;
}

class Module final : public MagickModule {
public:
    Status Read(QByteArrayView file, const MagickRequest& request, QImage& picture) const override
    {
        // Not every coder is re-entrant, and the limits are those of the whole process.
        const std::scoped_lock turn(m_mutex);
        try {
            LimitSidesFor(request.size);
            picture = ToPicture(Load(file, request), request.keepAlpha);
            return Status::Ok;
        } catch (const Magick::ErrorResourceLimit&) {
            return Status::NoMemory;
        } catch (const Magick::ErrorCache&) {
            return Status::NoMemory;
        } catch (const Magick::ErrorPolicy&) {
            return Status::UnsupportedFormat;
        } catch (const Magick::ErrorMissingDelegate&) {
            return Status::UnsupportedFormat;
        } catch (const Magick::Exception&) {
            return Status::ReadFailed;
        } catch (const std::bad_alloc&) {
            return Status::NoMemory;
        }
    }

private:
    mutable std::mutex m_mutex;
};

} // namespace

const MagickModule* OpenMagickModule()
{
    static const Module module;
    static const bool started = Start();
    return started ? &module : nullptr;
}

} // namespace tessaly::imaging
