#pragma once

#include "shared/database/pic_info_set.h"
#include "shared/picture/picture.h"

namespace tessaly {

enum class KeptIn { Nowhere, Database, File };

/// Where a picture is kept, and how much room it takes.
struct StorageFacts {
    KeptIn place = KeptIn::Nowhere;
    LinkedFile file; ///< where that is now
    qint64 bytes = 0;
    std::optional<qint64> thumbnailBytes;
};

/// The pictures that were chosen for printing, counted from 0. It is asked on the main thread, and only
/// about those on the page at hand.
class PrintSource {
public:
    virtual ~PrintSource() = default;

    virtual int Count() const = 0;
    /// In any form; empty when it can't be loaded.
    virtual CPicture LoadPicture(int index) const = 0;
    virtual std::optional<CPicInfo> GetInfo(int index) const = 0;
    /// May ask the user for a disk.
    virtual StorageFacts GetStorageFacts(int index) const = 0;
};

/// Pictures of a library, which must outlive this. A page is never made of what another program's lock kept
/// from being read without the user knowing.
class LibraryPictures : public PrintSource {
public:
    LibraryPictures(LibraryDatabase& database, QStringList picIds)
        : m_database(database), m_ids(std::move(picIds))
    {
    }

    int Count() const override { return static_cast<int>(m_ids.size()); }
    CPicture LoadPicture(int index) const override;
    std::optional<CPicInfo> GetInfo(int index) const override;
    StorageFacts GetStorageFacts(int index) const override;

private:
    /// What `read` answers. While another program holds the library the user may wait for it, as for a
    /// change; once they have said No, the rest is read without asking, and what the lock keeps out is left
    /// out with its message.
    template <typename Read>
    auto Unlocked(const Read& read) const -> decltype(read());

    LibraryDatabase& m_database;
    QStringList m_ids;
    mutable bool m_lockAccepted = false;
};

/// A picture in memory, of which nothing else is known.
class SinglePicture : public PrintSource {
public:
    explicit SinglePicture(CPicture picture) : m_picture(std::move(picture)) {}

    int Count() const override { return 1; }
    CPicture LoadPicture(int) const override { return m_picture; }
    std::optional<CPicInfo> GetInfo(int) const override { return std::nullopt; }
    StorageFacts GetStorageFacts(int) const override { return {}; }

private:
    CPicture m_picture;
};

} // namespace tessaly
