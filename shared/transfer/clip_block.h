#pragma once

// The suite's own formats for the clipboard and for drags. Items travel as ids, never as their contents.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QMimeData;

namespace tessaly {

/// The values stand in the block's header.
enum class ClipFormat : std::uint16_t { Album = 0xC001, Picture = 0xC002, Shelf = 0xC003 };

QString MimeType(ClipFormat format);

struct ClipEntry {
    QString ownerId; ///< an album's id, or a shelf's
    QString picId;   ///< empty for albums and shelves

    /// What is left of a picture that has been deleted since.
    bool IsBlank() const { return ownerId.isEmpty() && picId.isEmpty(); }
    bool operator==(const ClipEntry&) const = default;
};

struct CPicClipBlock {
    static constexpr int kNoCurrent = -1;

    ClipFormat format = ClipFormat::Picture;
    std::vector<ClipEntry> entries;
    int current = kNoCurrent;

    /// Ids are cut to ten characters.
    QByteArray ToBytes() const;
    void AddTo(QMimeData& data) const;

    /// Nothing unless it is a sound block of that format, with at least one entry.
    static std::optional<CPicClipBlock> FromBytes(QByteArrayView bytes, ClipFormat format);
    static std::optional<CPicClipBlock> From(const QMimeData& data, ClipFormat format);

    /// Without the blanks.
    QStringList PictureIds() const;
    /// Of the current entry, else of the first that isn't blank.
    QString CurrentPictureId() const;

    bool operator==(const CPicClipBlock&) const = default;
};

} // namespace tessaly
