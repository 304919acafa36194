#include "platform/imaging/coders/library_support.h"

#include <utility>

namespace tessaly::imaging {

bool OutputFile::WriteAt(qint64 offset, const void* data, qint64 size) noexcept
{
    const qint64 end = offset + size;
    if (m_abandonAbove > 0 && end > m_abandonAbove)
        m_status = Status::Abandoned;
    if (m_status != Status::Ok)
        return false;

    try {
        if (end > m_bytes.size())
            m_bytes.append(end - m_bytes.size(), '\0');
        std::copy_n(static_cast<const char*>(data), size, m_bytes.data() + offset);
    } catch (const std::bad_alloc&) {
        m_status = Status::NoMemory;
    }
    return m_status == Status::Ok;
}

QByteArray OutputFile::Take()
{
    if (m_status != Status::Ok)
        throw Failure(m_status);
    m_bytes.squeeze();
    return std::move(m_bytes);
}

void RowCounter::Advance(qint64 rows)
{
    m_done += rows;
    const int percent = static_cast<int>(m_done * 100 / m_rowCount);
    if (m_progress && std::exchange(m_percent, percent) != percent)
        m_progress(percent);
}

FileInfo ReadInfoFromStart(const Coder& coder, QIODevice& file)
{
    constexpr qint64 kFirstRead = 16 * 1024;
    constexpr qint64 kLongestHeaders = 64 * 1024 * 1024;
    QByteArray start = file.read(kFirstRead);
    for (;;) {
        try {
            return coder.ReadInfo(start);
        } catch (const Failure& failure) {
            if (failure.GetStatus() != Status::ReadFailed || start.size() >= kLongestHeaders)
                throw;
            const QByteArray more = file.read(3 * start.size());
            if (more.isEmpty())
                throw;
            start += more;
        }
    }
}

void CheckPlausible(QSize size, qint64 fileSize, double mostPixelsPerByte)
{
    const qint64 pixels = qint64{size.width()} * size.height();
    if (size.isEmpty() || pixels > fileSize * mostPixelsPerByte)
        throw Failure(Status::ReadFailed);
    if (pixels > Bitmap::kMaxPixels)
        throw Failure(Status::NoMemory);
}

QSize UprightSize(QSize stored, int orientation)
{
    constexpr int kFirstSideways = 5;
    constexpr int kLastSideways = 8;
    return orientation >= kFirstSideways && orientation <= kLastSideways ? stored.transposed() : stored;
}

void LoadIndexes(const Bitmap& bitmap, int y, std::span<std::uint8_t> indexes)
{
    const std::uint8_t* row = bitmap.Row(y);
    if (bitmap.BitsPerPixel() > 1) {
        std::copy_n(row, indexes.size(), indexes.begin());
        return;
    }
    for (std::size_t x = 0; x < indexes.size(); ++x)
        indexes[x] = row[x / 8] >> (7 - x % 8) & 1;
}

void StoreIndexes(std::span<const std::uint8_t> indexes, Bitmap& bitmap, QPoint start)
{
    std::uint8_t* row = bitmap.MutableRow(start.y());
    const std::uint8_t last = (1 << bitmap.BitsPerPixel()) - 1;
    if (bitmap.BitsPerPixel() > 1) {
        std::ranges::transform(indexes, row + start.x(),
                               [last](std::uint8_t index) { return std::min(index, last); });
        return;
    }
    for (int x = start.x(); const std::uint8_t index : indexes) {
        const int bit = 0x80 >> x % 8;
        std::uint8_t& byte = row[x++ / 8];
        byte = index != 0 ? byte | bit : byte & ~bit;
    }
}

} // namespace tessaly::imaging
