#pragma once

#include "shared/cache/pic_cache.h"
#include "shared/database/album_pic_set.h"
#include "shared/database/pic_info_set.h"
#include "shared/slide_show/slide_props.h"

namespace tessaly {

struct Slide {
    qsizetype index = 0; ///< in the album
    QImage image;
    CPicInfo info;
};

enum class Direction { Backward = -1, Forward = 1 };

/// The pictures of one album, decoded for the screen, and the settings with which they are shown.
class CSlideDoc : public QObject {
public:
    /// Closes what is open and reloads the settings. A failure queues its message.
    bool Open(const QString& database, const QString& albumId);
    void DeleteContents();

    const QString& AlbumId() const { return m_albumId; }
    CFieldNameMap LoadFieldNames() const;

    const CSlideProps& Props() const { return m_props; }
    /// Also saves them.
    void SetProps(const CSlideProps& props);

    /// Larger pictures are shrunk to this many device pixels.
    void SetPictureArea(QSize size);

    /// The nearest picture beyond `from` that can be shown; without `from`, the first from that end.
    std::optional<Slide> FindSlide(std::optional<qsizetype> from, Direction direction);

    /// Has the picture that follows `from` decoded in the background, going round the end if need be.
    void DecodeAhead(qsizetype from, Direction direction);
    bool IsDecodingAhead() const { return m_ahead.has_value(); }

private:
    struct Search {
        qsizetype from;
        qsizetype index;
        Direction direction;
    };

    void ContinueAhead();

    CSlideProps m_props = CSlideProps::LoadProfile();
    std::unique_ptr<LibraryDatabase> m_database;
    std::unique_ptr<CPicCache> m_cache;
    QString m_albumId;
    std::vector<AlbumPicture> m_pictures;
    std::optional<Search> m_ahead;
};

} // namespace tessaly
