#pragma once

// Numbers, counts, strings and class tags as layout files store them.

#include <QIODevice>
#include <QMap>
#include <QtEndian>

#include <exception>

namespace tessaly {

class BadArchive : public std::exception {};

class ArchiveWriter {
public:
    const QByteArray& Written() const { return m_bytes; }

    void Bytes(QByteArrayView bytes) { m_bytes.append(bytes); }
    void U8(int value) { Number(static_cast<quint8>(value)); }
    void U16(qint64 value) { Number(static_cast<quint16>(value)); }
    void I32(qint64 value) { Number(static_cast<quint32>(value)); }
    void Count(qint64 count);
    /// In code page 1252 where that holds it, else in UTF-16.
    void String(const QString& text);
    void BeginObject(const QByteArray& className);

private:
    template <typename T>
    void Number(T value)
    {
        const T field = qToLittleEndian(value);
        m_bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
    }

    void Length(qint64 length);

    QByteArray m_bytes;
    QMap<QByteArray, quint32> m_classes;
    quint32 m_nextIndex = 1; ///< classes and objects share the numbering
};

/// Every member throws BadArchive for what the device cannot supply.
class ArchiveReader {
public:
    explicit ArchiveReader(QIODevice& device) : m_device(device) {}

    QByteArray Bytes(qint64 count);
    quint8 U8() { return Number<quint8>(); }
    quint16 U16() { return Number<quint16>(); }
    qint32 I32() { return Number<qint32>(); }
    quint32 Count();
    QString String();
    /// The name of its class.
    QByteArray BeginObject();

private:
    template <typename T>
    T Number()
    {
        return qFromLittleEndian<T>(Bytes(sizeof(T)).constData());
    }

    QIODevice& m_device;
    QMap<quint32, QByteArray> m_classes;
    quint32 m_nextIndex = 1;
};

} // namespace tessaly
