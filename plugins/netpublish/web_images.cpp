#include "plugins/netpublish/web_images.h"

#include "plugins/framework/dib_toolbox.h"
#include "plugins/framework/host_calls.h"
#include "plugins/netpublish/earlier_site.h"
#include "plugins/netpublish/picture_frame.h"
#include "resources/strings/picture.h"
#include "shared/support/art.h"
#include "shared/support/file_names.h"

#include <QBuffer>

namespace tessaly {
namespace {

using imaging::Format;

/// A limit above this leaves room for a frame.
constexpr int kFrameRoomThreshold = 64;
constexpr int kFrameRoom = 32;
constexpr int kPaletteDepth = 8;

bool IsWebFormat(Format format)
{
    return !WebImageExtension(format).isEmpty();
}

QSize ShrinkLimits(const WebImageForm& form)
{
    if (form.frame == FrameKind::None)
        return form.limits;
    const auto roomy = [](int limit) { return limit > kFrameRoomThreshold ? limit - kFrameRoom : limit; };
    return {roomy(form.limits.width()), roomy(form.limits.height())};
}

bool ShrinkToFit(IPIPicture& picture, const WebImageForm& form)
{
    const auto size = Reported(picture, picture.GetSize());
    if (!size)
        return false;
    const QSize limits = ShrinkLimits(form);
    if (!form.shrink || (size.value.width() <= limits.width() && size.value.height() <= limits.height()))
        return true;
    return Succeeded(Reported(picture, picture.ResizeToFit(limits)));
}

/// Pixels with a transparent colour become a GIF, the one web format that keeps it.
Format TransparentFormat(IPIPicture& picture)
{
    const auto transparent = picture.GetTransparentColor();
    if (!transparent || !transparent.value)
        return Format::Unknown;
    if (const auto depth = picture.GetBitsPerPixel(); depth && depth.value > kPaletteDepth) {
        if (Failed(Reported(picture, picture.SetColorDepth(kPaletteDepth))) ||
            Failed(Reported(picture, picture.SetTransparentColor(transparent.value))))
            return Format::Unknown;
    }
    return Format::Gif;
}

/// `wanted` is the format to become when the picture is in none that browsers show; Unknown lets the
/// smaller of JPEG and GIF win.
std::optional<EncodedImage> Encode(IPIPicture& picture, Format wanted)
{
    if (const auto format = picture.GetFileFormat(); !format || !IsWebFormat(format.value)) {
        const Result converted = wanted == Format::Unknown
                                     ? picture.CompactForStorage(0, IPIPicture::Formats::WebOnly)
                                     : picture.ConvertToFormat(wanted);
        if (Failed(Reported(picture, converted)))
            return std::nullopt;
    }
    const auto size = Reported(picture, picture.GetSize());
    const auto file = Reported(picture, picture.SaveToMemory());
    if (!size || !file)
        return std::nullopt;
    if (!IsWebFormat(file.value.format)) {
        ReportMessage(ids::ErrorCompressingImage);
        return std::nullopt;
    }
    return EncodedImage{file.value.bytes, file.value.format, size.value.width()};
}

std::optional<EncodedImage> DrawingAsPng(const QString& name)
{
    const QImage drawing = ArtImage(name);
    QBuffer png;
    if (drawing.isNull() || !png.open(QIODevice::WriteOnly) || !drawing.save(&png, "PNG")) {
        ReportMessageString(ids::ErrorReadingImage, name);
        return std::nullopt;
    }
    return EncodedImage{png.data(), Format::Png, drawing.width()};
}

std::optional<EncodedImage> PictureFileAsWebImage(IPlugInAlbum& album, const QString& path)
{
    const auto picture = Reported(album, album.CreatePicture());
    if (!picture || Failed(Reported(*picture.value, picture.value->LoadFile(path))))
        return std::nullopt;
    return Encode(*picture.value, Format::Unknown);
}

/// One image of the site's dress, written under its fixed name.
Result SaveSiteImage(WebSite& site, const std::optional<EncodedImage>& image, const QString& baseName,
                     QString& fileName)
{
    if (!image)
        return E_FAIL;
    const auto saved = SaveWebImage(site, *image, baseName);
    if (!saved)
        return E_FAIL;
    fileName = *saved;
    return S_OK;
}

} // namespace

QString WebImageExtension(Format format)
{
    switch (format) {
    case Format::Gif:
        return ".gif";
    case Format::Jpeg444:
    case Format::Jpeg420:
    case Format::Jpeg:
        return ".jpg";
    case Format::Png:
        return ".png";
    default:
        return {};
    }
}

std::optional<EncodedImage> MakeWebImage(IPIPicture& picture, IPlugInAlbum& album, const WebImageForm& form)
{
    const Format original = picture.GetFileFormat().value;
    if (!ShrinkToFit(picture, form))
        return std::nullopt;
    if (form.frame != FrameKind::None) {
        if (const auto framed = Reported(album, album.CreatePicture());
            framed && AddPictureFrame(picture, *framed.value, form.frame))
            return Encode(*framed.value, IsWebFormat(original) ? original : Format::Unknown);
    }
    return Encode(picture, IsWebFormat(original) ? original : TransparentFormat(picture));
}

std::optional<QString> SaveWebImage(WebSite& site, const EncodedImage& image, const QString& baseName)
{
    const QString fileName = baseName + WebImageExtension(image.format);
    const QString path = site.outputFolder + fileName;
    ClaimOutputName(path);
    if (!WriteGlobalToFile(path, image.bytes, image.bytes.size(), WriteMode::CreateOrReplace)) {
        ReportMessageString(ids::ErrorWritingImage, ShownPath(path));
        return std::nullopt;
    }
    site.imageNames << fileName;
    return fileName;
}

Result SaveSiteImages(WebSite& site, IPlugInAlbum& album)
{
    const WebStyle& style = site.style;
    SiteImages& images = site.images;
    Result result = SaveSiteImage(site, DrawingAsPng(style.prevButton), "leftbtn", images.prevButton);
    if (Succeeded(result))
        result = SaveSiteImage(site, DrawingAsPng(style.nextButton), "rightbtn", images.nextButton);
    if (Succeeded(result) && site.settings.MakeIndexPages())
        result = SaveSiteImage(site, DrawingAsPng(style.indexButton), "homebtn", images.indexButton);
    if (Succeeded(result) && !style.background.isEmpty())
        result = SaveSiteImage(site, DrawingAsPng(style.background), "background", images.background);
    else if (Succeeded(result) && site.settings.style == kCustomStyle &&
             !site.settings.customBackgroundFile.isEmpty())
        result = SaveSiteImage(site, PictureFileAsWebImage(album, site.settings.customBackgroundFile),
                               "background", images.background);
    if (Succeeded(result) && !style.decoration.isEmpty())
        result = SaveSiteImage(site, DrawingAsPng(style.decoration), "thing", images.decoration);
    return result;
}

} // namespace tessaly
