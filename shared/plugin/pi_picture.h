#pragma once

#include "shared/picture/picture.h"
#include "shared/plugin_api/method.h"
#include "shared/plugin_api/picture.h"

namespace tessaly {

/// A CPicture as plug-ins see it.
class CPIPicture final : public WithErrorInfo<IPIPicture> {
public:
    explicit CPIPicture(CPicture picture = {}) : m_picture(std::move(picture)) {}

    static PIPicturePtr Create(CPicture picture = {});
    /// What a picture that comes back from a plug-in holds. Empty for null, and for an object of its own.
    static CPicture ContentsOf(const IPIPicture* picture);

    const CPicture& Picture() const { return m_picture; }

    Answer<PIPicturePtr> Clone() override;
    Answer<QByteArray> GetDIB(Block block) override;
    Result SetDIB(const QByteArray& dib) override;
    Answer<FileData> SaveToMemory(Block block) override;
    Result AttachFileData(const FileData& file) override;
    Answer<imaging::Format> GetFileFormat() override;
    Result LoadFile(const QString& path) override;
    Result LoadFromMemory(QByteArrayView file) override;
    Result PasteFromClipboard() override;
    Result CopyToClipboard() override;
    Result ConvertToFormat(imaging::Format format, int quality) override;
    Result CompactForStorage(int quality, Formats formats) override;
    Result PrepareForStorage(int quality, Formats formats) override;
    Result Decompress() override;
    Result SaveFile(const QString& path, imaging::Format format, int bitsPerPixel, int quality) override;
    Result Draw(QPainter& painter, const QRect& rect) override;
    Result PrepareForScreen() override;
    Answer<QSize> GetSize() override;
    Result ResizeToFit(QSize size, Resampling resampling, Fit fit) override;
    Result Crop(const QRect& rect) override;
    Result Rotate(int degrees) override;
    Result Flip(Mirror mirror) override;
    Answer<int> GetBitsPerPixel() override;
    Result SetColorDepth(int bitsPerPixel, Palette palette, Dither dither) override;
    Result ConvertToGrayscale() override;
    Answer<std::optional<QRgb>> GetTransparentColor() override;
    Result SetTransparentColor(std::optional<QRgb> color) override;

private:
    using Work = std::function<bool()>;

    /// The frames of the methods: for any picture, for one that isn't empty, and for decoded pixels.
    Result Attempt(const Work& work);
    Result WithContents(const Work& work);
    Result WithPixels(const Work& work);

    bool EnsureFileData();

    CPicture m_picture;
};

} // namespace tessaly
