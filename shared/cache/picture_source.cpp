#include "shared/cache/picture_source.h"

#include "platform/base/errors.h"
#include "shared/database/blob_segments.h"
#include "shared/drives/drives.h"
#include "shared/drives/locate.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

ThumbnailUse UseOfThumbnail(QSize size, const DisplayOptions& options)
{
    const auto tooSmallFor = [size](QSize box) {
        return size.width() < box.width() * 9 / 10 && size.height() < box.height() * 9 / 10;
    };
    if (size.isEmpty())
        return ThumbnailUse::None;
    if (!tooSmallFor(options.maxSize))
        return ThumbnailUse::Final;
    return tooSmallFor(options.maxSize / options.devicePixelRatio) ? ThumbnailUse::Preview
                                                                   : ThumbnailUse::Fallback;
}

/// What `read` answers, or nothing after a queued message. Another program's lock is thrown on: a read made
/// later may not meet it, where its failure here would stand for a missing picture.
template <typename Read>
auto UnlessLocked(const Read& read) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const DatabaseError& error) {
        if (error.IsLocked())
            throw;
        ReportException(error);
    } catch (const std::exception& exception) {
        ReportException(exception);
    }
    return std::nullopt;
}

/// Through a connection of this thread's own. Nothing when the stored data can't be read whole. Another
/// program's lock is thrown on, as in ReadSource.
std::optional<CPicture> ReadLargePicture(const QString& databasePath, const QString& key)
{
    const auto opened = UnlessLocked([&] { return OpenDaoDatabase(databasePath, sql::Access::ReadOnly); });
    if (!opened)
        return CPicture();
    LibraryDatabase& database = **opened;
    return UnlessLocked(
        [&] { return segments::ToPicture(segments::Read(database, key, BlobKind::Picture)); });
}

Resampling ResamplingFor(const CPicture& picture, const DisplayOptions& options)
{
    return picture.GetTransparentColor() ? Resampling::Fast : options.resampling;
}

bool DecodeToFit(CPicture& picture, const DisplayOptions& options, const imaging::Progress& progress = {})
{
    const QSize box = options.maxSize.isEmpty() ? QSize() : options.maxSize;
    if (!picture.Decompress({.fitInside = box, .progress = progress}) || !picture.GetBitmap())
        return false;
    const QSize size = picture.GetDimensions();
    return box.isEmpty() || size.boundedTo(box) == size ||
           picture.Resize(box, ResamplingFor(picture, options));
}

/// A link without a volume, so that following it asks nobody.
CPicture PlainLinkTo(const QString& path)
{
    CPicture link;
    link.Attach(path.toUtf8() + '\0', PicStorage::Linked);
    return link;
}

/// Nothing when the stored data is damaged.
std::optional<CPicture> PictureItself(const PictureSource& source)
{
    if (!source.databasePath.isEmpty())
        return ReadLargePicture(source.databasePath, source.key);
    if (!source.link)
        return source.stored;
    if (source.NeedsLinkedFile() || source.LinkedFileIsInPlace())
        return PlainLinkTo(source.link->path);
    const auto moved = FindPictureFile(*source.link);
    return moved ? PlainLinkTo(moved->path) : CPicture();
}

CachedPicture Decoded(CPicture picture, const PictureSource& source, const DisplayOptions& options,
                      const imaging::Progress& progress = {})
{
    if (picture.IsEmpty())
        return {.linked = source.linked, .error = PicLoadError::NotInDatabase};
    if (!DecodeToFit(picture, options, progress))
        return {.linked = source.linked, .error = PicLoadError::InvalidData};
    return {.picture = std::move(picture), .linked = source.linked};
}

CachedPicture DecodedItself(const PictureSource& source, const DisplayOptions& options,
                            const imaging::Progress& progress)
{
    if (source.error != PicLoadError::None)
        return {.linked = source.linked, .error = source.error};
    std::optional<CPicture> picture = PictureItself(source);
    if (!picture)
        return {.linked = source.linked, .error = PicLoadError::InvalidData};
    return Decoded(std::move(*picture), source, options, progress);
}

CachedPicture DecodedThumbnail(const PictureSource& source, const DisplayOptions& options)
{
    CachedPicture cached = Decoded(source.thumbnail, source, options);
    // A thumbnail that fills its frame was shrunk from a larger picture; any other has the picture's size.
    const QSize size = cached.picture.GetDimensions();
    const bool wasShrunk = size.width() >= kThumbnailSize.width() || size.height() >= kThumbnailSize.height();
    if (source.HasPreview() && wasShrunk)
        cached.picture.Resize(options.maxSize, ResamplingFor(cached.picture, options));
    return cached;
}

} // namespace

bool PictureSource::LinkedFileIsInPlace() const
{
    return link && FileExistsOnVolume(link->path, link->serial) == FilePresence::Exists;
}

PictureSource ReadSource(LibraryDatabase& database, const QString& key, const DisplayOptions& options,
                         qint64 maxBytes)
{
    const auto blob = [&](BlobKind kind) {
        return UnlessLocked([&] { return segments::ToPicture(segments::Read(database, key, kind)); });
    };
    const BlobFacts facts =
        UnlessLocked([&] { return segments::ReadFacts(database, key, BlobKind::Picture); })
            .value_or(std::nullopt)
            .value_or(BlobFacts());
    PictureSource source{.key = key, .linked = facts.storage == PicStorage::Linked};
    if (options.thumbnails) {
        source.thumbnail = blob(BlobKind::Thumbnail).value_or(CPicture());
        source.thumbnailUse = UseOfThumbnail(source.thumbnail.GetDimensions(), options);
    }
    if (source.thumbnailUse == ThumbnailUse::Final || facts.storage == PicStorage::Empty)
        return source;

    if (facts.totalSize > maxBytes) {
        source.databasePath = database.Path();
    } else if (auto stored = blob(BlobKind::Picture)) {
        source.stored = std::move(*stored);
    } else {
        // The picture is there, but a segment is missing or doesn't fit the others.
        source.error = PicLoadError::InvalidData;
    }
    source.link = source.stored.GetLinkedFile();
    return source;
}

CachedPicture DecodePreview(const PictureSource& source, const DisplayOptions& options)
{
    const MessageCapture silence;
    CachedPicture preview = DecodedThumbnail(source, options);
    preview.provisional = true;
    return preview;
}

CachedPicture DecodeSource(const PictureSource& source, const DisplayOptions& options,
                           const imaging::Progress& progress)
{
    if (source.thumbnailUse == ThumbnailUse::Final)
        return DecodedThumbnail(source, options);
    if (source.thumbnailUse != ThumbnailUse::Fallback)
        return DecodedItself(source, options, progress);

    const MessageCapture silence;
    const CachedPicture sharp = DecodedItself(source, options, progress);
    return sharp.error == PicLoadError::None ? sharp : DecodedThumbnail(source, options);
}

} // namespace tessaly
