#include "shared/plugin/pi_picture.h"

#include "platform/modules/error_info.h"
#include "resources/strings/picture.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/shared_settings.h"

namespace tessaly {
namespace {

using imaging::Format;

/// Answers at once, leaving no error information of an earlier call behind.
Result Plainly(Result result)
{
    modules::ClearErrorInfo();
    return result;
}

StorageFormats ToStorageFormats(IPIPicture::Formats formats)
{
    return formats == IPIPicture::Formats::WebOnly ? StorageFormats::WebOnly : StorageFormats::Any;
}

} // namespace

PIPicturePtr CPIPicture::Create(CPicture picture)
{
    return std::make_shared<CPIPicture>(std::move(picture));
}

CPicture CPIPicture::ContentsOf(const IPIPicture* picture)
{
    const auto* ours = dynamic_cast<const CPIPicture*>(picture);
    return ours ? ours->m_picture : CPicture();
}

Result CPIPicture::Attempt(const Work& work)
{
    return InterfaceMethod(kId, [&] { return work() ? S_OK : E_FAIL; });
}

Result CPIPicture::WithContents(const Work& work)
{
    return m_picture.IsEmpty() ? Plainly(E_PI_NODOCUMENT) : Attempt(work);
}

Result CPIPicture::WithPixels(const Work& work)
{
    return WithContents([&] { return m_picture.Decompress() && work(); });
}

bool CPIPicture::EnsureFileData()
{
    if (!m_picture.IsCompressedOrLinked())
        return m_picture.StoreAsBmpData();
    if (m_picture.Storage() != PicStorage::Linked)
        return true;

    const auto link = m_picture.FindLinkedFile();
    auto bytes = link ? ReadFileToGlobal(link->path) : std::nullopt;
    if (!bytes)
        return false;
    m_picture.Attach(std::move(*bytes), PicStorage::Lossless);
    // A camera's photo, an Exif JPEG, is held as the JPEG that it is.
    const Format format = m_picture.GetFileFormat();
    m_picture.Attach(m_picture.Data(), StorageOfFormat(format == Format::ExifJpeg ? Format::Jpeg : format));
    m_picture.SetOrigin(link->path);
    return true;
}

Answer<PIPicturePtr> CPIPicture::Clone()
{
    if (m_picture.IsEmpty())
        return Plainly(E_PI_NODOCUMENT);
    return {Create(m_picture), Plainly(S_OK)};
}

Answer<QByteArray> CPIPicture::GetDIB(Block block)
{
    QByteArray dib;
    const Result result = WithPixels([&] {
        dib = m_picture.GetDib();
        return !dib.isEmpty();
    });
    if (Succeeded(result) && block == Block::GiveUp)
        m_picture.Empty();
    return {dib, result};
}

Result CPIPicture::SetDIB(const QByteArray& dib)
{
    return dib.isEmpty() ? Plainly(E_INVALIDARG) : Attempt([&] { return m_picture.AttachDib(dib); });
}

Answer<IPIPicture::FileData> CPIPicture::SaveToMemory(Block block)
{
    if (const Result result = WithContents([this] { return EnsureFileData(); }); Failed(result))
        return result;
    const MessageCapture silence; // bytes of no known format are handed out all the same
    FileData file{m_picture.Data(), m_picture.GetFileFormat()};
    if (block == Block::GiveUp)
        m_picture.Empty();
    return file;
}

Result CPIPicture::AttachFileData(const FileData& file)
{
    m_picture.Empty();
    if (!file.bytes.isEmpty() && file.format != Format::Unknown)
        m_picture.Attach(file.bytes, StorageOfFormat(file.format));
    return Plainly(S_OK);
}

Answer<Format> CPIPicture::GetFileFormat()
{
    Format format = Format::Unknown;
    const Result result = Attempt([&] {
        if (!m_picture.IsEmpty())
            format = m_picture.IsCompressedOrLinked() ? m_picture.GetFileFormat() : Format::Bmp;
        return format != Format::Unknown;
    });
    return {format, result};
}

Result CPIPicture::LoadFile(const QString& path)
{
    if (path.isEmpty())
        return Plainly(E_INVALIDARG);
    return Attempt([&] {
        if (m_picture.LoadFileKeepCompressed(path, false))
            return true;
        if (const auto message = TakeComposedMessage())
            ReportMessageText(message->text);
        else // it says nothing of a file that is no picture
            ReportImagingError(m_picture.LastResult(), ids::ErrorReadingImage, path);
        return false;
    });
}

Result CPIPicture::LoadFromMemory(QByteArrayView file)
{
    return file.isEmpty() ? Plainly(E_INVALIDARG) : Attempt([&] { return m_picture.LoadFromMemory(file); });
}

Result CPIPicture::PasteFromClipboard()
{
    return Attempt([this] { return m_picture.PasteFromClipboard(); });
}

Result CPIPicture::CopyToClipboard()
{
    return WithPixels([this] { return m_picture.CopyToClipboard(); });
}

Result CPIPicture::ConvertToFormat(Format format, int quality)
{
    if (m_picture.IsCompressedOrLinked() && format != Format::Unknown && GetFileFormat().value == format)
        return S_FALSE;
    return WithPixels(
        [&] { return m_picture.StoreAsFormat(m_picture, format, quality ? quality : GetJPEGQGeneral()); });
}

Result CPIPicture::CompactForStorage(int quality, Formats formats)
{
    return WithContents([&] { return m_picture.CompactForStorage(quality, ToStorageFormats(formats)); });
}

Result CPIPicture::PrepareForStorage(int quality, Formats formats)
{
    return WithContents([&] { return m_picture.PrepareForStorage(quality, ToStorageFormats(formats)); });
}

Result CPIPicture::Decompress()
{
    if (!m_picture.IsEmpty() && !m_picture.IsCompressedOrLinked())
        return Plainly(S_FALSE);
    return WithContents([this] { return m_picture.Decompress(); });
}

Result CPIPicture::SaveFile(const QString& path, Format format, int bitsPerPixel, int quality)
{
    if (path.isEmpty() || format == Format::Unknown || bitsPerPixel < 0)
        return Plainly(E_INVALIDARG);
    return WithContents([&] {
        return m_picture.SaveFile(path, format, bitsPerPixel, quality ? quality : GetJPEGQGeneral());
    });
}

Result CPIPicture::Draw(QPainter& painter, const QRect& rect)
{
    if (rect.isNull())
        return Plainly(E_INVALIDARG);
    return WithPixels([&] {
        m_picture.Draw(painter, rect);
        return true;
    });
}

Result CPIPicture::PrepareForScreen()
{
    return WithPixels([this] { return m_picture.PrepareForScreen(); });
}

Answer<QSize> CPIPicture::GetSize()
{
    QSize size(0, 0);
    const Result result = WithContents([&] {
        size = m_picture.GetDimensions();
        return !size.isNull();
    });
    return {size, result};
}

Result CPIPicture::ResizeToFit(QSize size, Resampling resampling, Fit fit)
{
    return WithContents([&] {
        const QSize full = m_picture.GetDimensions();
        if (size.isEmpty() || full.isEmpty()) {
            m_picture.Decompress(); // for its message
            return false;
        }
        // Worked out beforehand, because decoding small rounds the proportions.
        const QSize wanted = fit == Fit::Exact ? size : m_picture.GetFitSize(size);
        const auto method =
            resampling == Resampling::Fast ? tessaly::Resampling::Fast : tessaly::Resampling::Smooth;
        return m_picture.Decompress({.fitInside = full.scaled(wanted, Qt::KeepAspectRatioByExpanding)}) &&
               m_picture.Resize(wanted, method, tessaly::Fit::Exact);
    });
}

Result CPIPicture::Crop(const QRect& rect)
{
    return rect.isNull() ? Plainly(E_INVALIDARG) : WithPixels([&] { return m_picture.Crop(rect); });
}

Result CPIPicture::Rotate(int degrees)
{
    return WithPixels([&] { return m_picture.Rotate(degrees); });
}

Result CPIPicture::Flip(Mirror mirror)
{
    using enum imaging::FlipDirection;
    return WithPixels([&] { return m_picture.Flip(mirror == Mirror::LeftToRight ? LeftRight : TopBottom); });
}

Answer<int> CPIPicture::GetBitsPerPixel()
{
    int bits = 0;
    const Result result = WithContents([&] {
        bits = m_picture.GetBitsPerPixel(true);
        return bits != 0;
    });
    return {bits, result};
}

Result CPIPicture::SetColorDepth(int bitsPerPixel, Palette palette, Dither dither)
{
    const DepthConversion conversion{.dither = dither == Dither::Yes,
                                     .uniformPalette = palette == Palette::Uniform};
    return WithPixels([&] { return m_picture.SetColorDepth(bitsPerPixel, conversion); });
}

Result CPIPicture::ConvertToGrayscale()
{
    return WithPixels([this] { return m_picture.ConvertToGrayscale(); });
}

Answer<std::optional<QRgb>> CPIPicture::GetTransparentColor()
{
    std::optional<QRgb> color;
    const Result result = WithPixels([&] {
        color = m_picture.GetTransparentColor();
        return true;
    });
    return {color, result};
}

Result CPIPicture::SetTransparentColor(std::optional<QRgb> color)
{
    return WithPixels([&] {
        imaging::Bitmap* bitmap = m_picture.GetBitmap();
        if (bitmap)
            bitmap->transparentColor =
                color ? std::optional(imaging::TransparentColor{*color}) : std::nullopt;
        return bitmap != nullptr;
    });
}

} // namespace tessaly
