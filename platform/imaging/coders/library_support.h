#pragma once

// What the coders over C libraries have in common.

#include "platform/imaging/coders/coder.h"

#include <csetjmp>

namespace tessaly::imaging {

/// Turns the errors of a library that leaves by longjmp into Failure.
class ErrorTrap {
public:
    explicit ErrorTrap(Status libraryError) : m_libraryError(libraryError) {}

    /// A jump runs no destructors, so `calls` must own nothing while it is inside the library.
    template <typename Calls>
    void Run(Calls calls)
    {
        if (setjmp(m_target) != 0)
            throw Failure(m_status);
        calls();
    }

    /// For the library's callbacks, during Run.
    [[noreturn]] void Spring() { Spring(m_libraryError); }
    [[noreturn]] void Spring(Status status)
    {
        m_status = status;
        std::longjmp(m_target, 1);
    }

private:
    std::jmp_buf m_target;
    Status m_libraryError;
    Status m_status = Status::Ok;
};

/// A file that grows in memory. Writing never throws, since libraries do it from their callbacks.
class OutputFile {
public:
    explicit OutputFile(const EncodeOptions& options) : m_abandonAbove(options.abandonAbove) {}

    /// After a failure GetStatus tells why, and nothing more is written.
    bool WriteAt(qint64 offset, const void* data, qint64 size) noexcept;
    bool Append(const void* data, qint64 size) noexcept { return WriteAt(m_bytes.size(), data, size); }

    Status GetStatus() const { return m_status; }
    const QByteArray& Bytes() const { return m_bytes; }

    /// For when the library gave up: throws the failure of a write, or else Status::WriteFailed.
    [[noreturn]] void Fail() const { throw Failure(m_status == Status::Ok ? Status::WriteFailed : m_status); }

    /// Throws the failure of a write, should there have been one.
    QByteArray Take();

private:
    QByteArray m_bytes;
    qint64 m_abandonAbove;
    Status m_status = Status::Ok;
};

/// Reports the share of rows done, whenever it changes.
class RowCounter {
public:
    RowCounter(const Progress& progress, qint64 rowCount) : m_progress(progress), m_rowCount(rowCount) {}

    void Advance(qint64 rows = 1);

private:
    const Progress& m_progress;
    qint64 m_rowCount;
    qint64 m_done = 0;
    int m_percent = -1;
};

/// Coder::ReadInfoFrom for a format whose headers come first: reads ever more of the start until it will do.
FileInfo ReadInfoFromStart(const Coder& coder, QIODevice& file);

/// Refuses a header that promises more than the file could hold, before anything is allocated for it.
void CheckPlausible(QSize size, qint64 fileSize, double mostPixelsPerByte);

/// The size of a picture stored with an Exif or TIFF orientation, once upright.
QSize UprightSize(QSize stored, int orientation);

/// Pixels of a palette bitmap, one index in a byte whatever the depth. Storing keeps them inside the palette.
void LoadIndexes(const Bitmap& bitmap, int y, std::span<std::uint8_t> indexes);
void StoreIndexes(std::span<const std::uint8_t> indexes, Bitmap& bitmap, QPoint start);

} // namespace tessaly::imaging
