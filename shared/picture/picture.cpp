// What a picture holds, and the facts that can be told without decoding it.

#include "shared/picture/picture.h"

#include "platform/imaging/dib.h"
#include "shared/picture/dib_header.h"
#include "shared/picture/format_table.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/geometry.h"

#include <QFileInfo>

#include <utility>

namespace tessaly {

using imaging::Bitmap;
using imaging::FileInfo;
using imaging::Format;

CPicture::CPicture(Bitmap bitmap)
{
    Hold(std::move(bitmap));
}

bool CPicture::IsValid() const
{
    const bool needsBlock = m_storage != PicStorage::Empty && m_storage != PicStorage::Bitmap;
    return m_storage >= PicStorage::Empty && m_storage <= PicStorage::Unsized &&
           needsBlock != m_data.isEmpty();
}

bool CPicture::IsCompressedOrLinked() const
{
    return m_storage >= PicStorage::Jpeg && m_storage <= PicStorage::Linked;
}

bool CPicture::HoldsFileData() const
{
    return m_storage == PicStorage::Jpeg || m_storage == PicStorage::Monochrome ||
           m_storage == PicStorage::Lossless;
}

void CPicture::SetOrigin(const QString& path)
{
    m_origin = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

void CPicture::Empty()
{
    *this = {};
}

bool CPicture::Copy(const CPicture& source)
{
    if (source.m_storage == PicStorage::Unsized) {
        Empty();
        return false;
    }
    *this = source;
    return true;
}

void CPicture::TakeFrom(CPicture& source)
{
    const QString origin = source.m_origin.isEmpty() ? m_origin : source.m_origin;
    *this = std::exchange(source, {});
    m_origin = origin;
}

void CPicture::Attach(QByteArray block, PicStorage storage)
{
    Empty();
    Hold(std::move(block), storage);
}

bool CPicture::AttachDib(QByteArray block)
{
    const char* bits = DibBits(std::as_const(block));
    block.truncate(bits ? bits - block.constData() + DibImageSize(block) : 0);
    Attach(std::move(block), PicStorage::Dib);
    return bits != nullptr;
}

QByteArray CPicture::Detach()
{
    return std::exchange(*this, {}).m_data;
}

void CPicture::Hold(Bitmap bitmap)
{
    m_storage = bitmap.IsNull() ? PicStorage::Empty : PicStorage::Bitmap;
    m_bitmap = std::move(bitmap);
    m_data = {};
}

void CPicture::Hold(QByteArray block, PicStorage storage)
{
    m_storage = block.isEmpty() ? PicStorage::Empty : storage;
    m_data = std::move(block);
    m_bitmap = {};
}

bool CPicture::Attempt(const std::function<void()>& work)
{
    try {
        work();
        m_lastResult = imaging::Status::Ok;
    } catch (const imaging::Failure& failure) {
        m_lastResult = failure.GetStatus();
    } catch (const std::bad_alloc&) {
        m_lastResult = imaging::Status::NoMemory;
    }
    return m_lastResult == imaging::Status::Ok;
}

QByteArray CPicture::GetDib()
{
    if (m_storage == PicStorage::Bitmap &&
        !Attempt([this] { Hold(imaging::ToPackedDib(m_bitmap), PicStorage::Dib); }))
        ReportImagingError(m_lastResult);
    return m_storage == PicStorage::Dib ? m_data : QByteArray();
}

Bitmap* CPicture::GetBitmap()
{
    if (m_storage == PicStorage::Dib && !Attempt([this] { Hold(imaging::FromPackedDib(m_data)); }))
        ReportImagingError(m_lastResult);
    return m_bitmap.IsNull() ? nullptr : &m_bitmap;
}

Bitmap* CPicture::CreateBitmap(QSize size, int bitsPerPixel)
{
    Empty();
    if (!Attempt([&] { Hold(Bitmap(size, bitsPerPixel)); }))
        ReportImagingError(m_lastResult);
    return GetBitmap();
}

Bitmap CPicture::Pixels() const
{
    CPicture copy = *this;
    const Bitmap* bitmap = copy.GetBitmap();
    return bitmap ? *bitmap : Bitmap();
}

std::optional<FileInfo> CPicture::ReadInfo() const
{
    if (m_storage == PicStorage::Bitmap)
        return FileInfo{.size = m_bitmap.Size(),
                        .bitsPerPixel = m_bitmap.BitsPerPixel(),
                        .interlaced = m_bitmap.interlaced,
                        .progressive = m_bitmap.progressive};
    try {
        if (HoldsFileData())
            return imaging::ReadFileInfo(m_data);
        if (const auto link = FindLinkedFile())
            return imaging::ReadFileInfoAt(link->path);
    } catch (const imaging::Failure&) {
        return std::nullopt;
    }
    // A bitmap that is cut short is not described, as it can't be drawn.
    const bool wholeDib = m_storage == PicStorage::Dib && DibBits(m_data);
    if (const QSize size = wholeDib ? DibSize(m_data) : QSize(); !size.isEmpty())
        return FileInfo{.format = Format::Bmp, .size = size, .bitsPerPixel = DibBitCount(m_data)};
    return std::nullopt;
}

qint64 CPicture::GetDataSize() const
{
    if (m_storage == PicStorage::Unsized)
        return 0;
    return m_storage == PicStorage::Bitmap ? m_bitmap.DataSize() : m_data.size();
}

QSize CPicture::GetDimensions() const
{
    const auto info = ReadInfo();
    return info ? info->size : QSize(0, 0);
}

QSize CPicture::GetFitSize(QSize box) const
{
    return FitSizeInside(box, GetDimensions()).expandedTo({1, 1});
}

int CPicture::GetBitsPerPixel(bool readLinkedFile) const
{
    if (m_storage == PicStorage::Monochrome || m_storage == PicStorage::Reserved8)
        return 1;
    if (m_storage == PicStorage::Reserved6)
        return 24;
    if (m_storage == PicStorage::Linked && !readLinkedFile)
        return 0;
    return ReadInfo().value_or(FileInfo{}).bitsPerPixel;
}

Format CPicture::GetFileFormat() const
{
    return NormalizeFormatCode(ReadInfo().value_or(FileInfo{}).format);
}

bool CPicture::IsProgressive() const
{
    return ReadInfo().value_or(FileInfo{}).progressive;
}

bool CPicture::IsInterlaced() const
{
    return ReadInfo().value_or(FileInfo{}).interlaced;
}

std::optional<QRgb> CPicture::GetTransparentColor() const
{
    return m_bitmap.TransparentRgb();
}

} // namespace tessaly
