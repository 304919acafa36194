#pragma once

// Reading and writing the fields of binary files.

#include "platform/imaging/status.h"

#include <QByteArray>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <utility>

namespace tessaly::imaging {

inline const std::uint8_t* Unsigned(QByteArrayView bytes)
{
    return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

/// Throws for a damaged or truncated file.
inline void RequireIntact(bool condition)
{
    if (!condition)
        throw Failure(Status::ReadFailed);
}

/// Any step outside the bytes throws Status::ReadFailed.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes, std::endian order = std::endian::little)
        : m_bytes(bytes), m_order(order)
    {
    }

    qint64 Position() const { return m_position; }
    qint64 Remaining() const { return m_bytes.size() - m_position; }
    QByteArrayView Rest() const { return m_bytes.sliced(m_position); }

    ByteReader& Seek(qint64 position)
    {
        RequireIntact(position >= 0 && position <= m_bytes.size());
        m_position = position;
        return *this;
    }

    ByteReader& Skip(qint64 count)
    {
        Bytes(count);
        return *this;
    }

    QByteArrayView Bytes(qint64 count)
    {
        RequireIntact(count >= 0 && count <= Remaining());
        m_position += count;
        return m_bytes.sliced(m_position - count, count);
    }

    std::uint8_t U8() { return Read<std::uint8_t>(); }
    std::uint16_t U16() { return Read<std::uint16_t>(); }
    std::uint32_t U32() { return Read<std::uint32_t>(); }
    std::int16_t I16() { return Read<std::int16_t>(); }
    std::int32_t I32() { return Read<std::int32_t>(); }

private:
    template <typename T>
    T Read()
    {
        const char* field = Bytes(sizeof(T)).data();
        return m_order == std::endian::little ? qFromLittleEndian<T>(field) : qFromBigEndian<T>(field);
    }

    QByteArrayView m_bytes;
    std::endian m_order;
    qint64 m_position = 0;
};

/// The checksum of several headers: their little-endian words, combined by exclusive or.
inline int XorOfWords(QByteArrayView bytes)
{
    int sum = 0;
    for (ByteReader in(bytes); in.Remaining() > 0;)
        sum ^= in.U16();
    return sum;
}

/// A value that doesn't fit its field throws Status::UnsupportedFormat: the picture is too large for the
/// format.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::little) : m_order(order) {}

    qint64 Size() const { return m_bytes.size(); }
    void Reserve(qint64 more) { m_bytes.reserve(Size() + more); }
    QByteArrayView Written() const { return m_bytes; }
    QByteArray Take() { return std::move(m_bytes); }

    ByteWriter& Bytes(QByteArrayView bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }

    ByteWriter& Zeros(qint64 count)
    {
        m_bytes.append(count, '\0');
        return *this;
    }

    ByteWriter& PadToEven() { return Zeros(Size() % 2); }

    ByteWriter& U8(qint64 value) { return Write<std::uint8_t>(value); }
    ByteWriter& U16(qint64 value) { return Write<std::uint16_t>(value); }
    ByteWriter& U32(qint64 value) { return Write<std::uint32_t>(value); }
    ByteWriter& I16(qint64 value) { return Write<std::int16_t>(value); }

private:
    template <typename T>
    ByteWriter& Write(qint64 value)
    {
        if (!std::in_range<T>(value))
            throw Failure(Status::UnsupportedFormat);
        const auto native = static_cast<T>(value);
        const T field = m_order == std::endian::little ? qToLittleEndian(native) : qToBigEndian(native);
        m_bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
        return *this;
    }

    QByteArray m_bytes;
    std::endian m_order;
};

} // namespace tessaly::imaging
