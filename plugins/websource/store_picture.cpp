#include "plugins/websource/store_picture.h"

#include "platform/base/atomic_file.h"
#include "platform/imaging/codec.h"
#include "plugins/framework/host_calls.h"
#include "plugins/inet/inet_exception.h"
#include "plugins/inet/session.h"
#include "plugins/websource/known_urls.h"

#include <QScopeGuard>
#include <QUrl>

namespace tessaly {
namespace {

using imaging::Format;
using inet::CKVInetException;
using inet::InetError;

constexpr int kMaxNameLength = 50;
/// Bytes of a file's name before its extension: a file system takes 255 with the extension, and the host may
/// add a number to make the name unique.
constexpr qsizetype kMaxFileTitleBytes = 200;

/// Forms that the album keeps as they come; anything else takes the album's own first.
constexpr std::array kStorableFormats{Format::Gif,  Format::Jpeg444, Format::TiffLzw,  Format::Jpeg420,
                                      Format::Jpeg, Format::Png,     Format::ExifJpeg, Format::ExifJpeg420};

/// What the bytes really are, told by their header; nothing for data that is no picture we can keep.
/// GIF pictures are refused, however the server labelled them.
std::optional<imaging::FileInfo> ProbePicture(QByteArrayView bytes)
{
    try {
        imaging::FileInfo info = imaging::ReadFileInfo(bytes);
        if (info.format == Format::Gif || !imaging::CanDecode(info.format))
            return std::nullopt;
        return info;
    } catch (const imaging::Failure&) {
        return std::nullopt;
    }
}

QString ExtensionOf(const imaging::FileInfo& info)
{
    if (info.formatName == "JPEG")
        return "jpg";
    if (info.formatName == "TIFF")
        return "tif";
    return info.formatName.toLower();
}

/// The URL's file name without its extension.
QString FileTitle(const QString& url)
{
    const QString name = inet::GetURLFileName(url);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

/// The name proposed for the picture: the URL's file title as a person reads it, not as the address
/// escapes it.
QString PictureName(const QString& url)
{
    QString name = QUrl::fromPercentEncoding(FileTitle(url).toUtf8());
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control)
            character = u' ';
    }
    return name.left(kMaxNameLength);
}

/// S_OK to store it, S_FALSE to pass it over.
Result Ask(WebPictureRun& run, const PIPicturePtr& picture, PIPictureInfo& info)
{
    run.details.name = info.name;
    run.details.description.clear();
    const Result answer = run.album.AskPictureInfo({.preview = picture, .source = info.source}, run.details);
    if (answer == E_ABORT)
        throw CKVInetException(InetError::Cancelled);
    if (answer == S_OK || answer == S_ALBUM_YESTOALL) {
        run.askPictureInfo = answer == S_OK;
        info.name = run.details.name.left(kMaxNameLength);
        info.description = run.details.description;
        return S_OK;
    }
    if (answer == S_FALSE || run.flavour == StoreFlavour::Crawler)
        return S_FALSE;
    return S_OK;
}

/// A picture file named after the URL, with the extension of what it holds; the file exists and is empty.
/// A name that would leave nothing before the extension, or hide the file, becomes a numbered one; one too
/// long for a file is cut.
Answer<QString> MakeFile(WebPictureRun& run, const QString& url, const QString& extension)
{
    QString base = FileTitle(url);
    while (base.startsWith('.'))
        base.remove(0, 1);
    while (base.toUtf8().size() > kMaxFileTitleBytes)
        base.chop(1);
    if (base.trimmed().isEmpty()) {
        int counter = 1;
        return Reported(run.album, run.album.CreateUniqueFile(run.storageFolder, extension, counter));
    }
    return Reported(run.album, run.album.MakeUniqueFileName(run.storageFolder, base + '.' + extension));
}

/// Writes what the picture holds to a new file of the storage folder, and links it.
Answer<PIAlbumItemPtr> AddAsFile(WebPictureRun& run, IPIPicture& picture, const QString& url,
                                 const PIPictureInfo& info)
{
    const auto saved = Reported(picture, picture.SaveToMemory());
    if (!saved)
        return saved.result;
    const auto kind = ProbePicture(saved.value.bytes);
    if (!kind)
        return E_FAIL;
    const auto path = MakeFile(run, url, ExtensionOf(*kind));
    if (!path)
        return path.result;

    auto removeFile = qScopeGuard([&] { QFile::remove(path.value); });
    try {
        WriteFileAtomically(path.value, saved.value.bytes);
    } catch (const Error& error) {
        return ReportException(error);
    }
    auto added = Reported(run.album, run.album.AddPictureFile(path.value, IPlugInAlbum::Storage::Link, info,
                                                              {.storeThumbnail = run.storeThumbnails}));
    if (added && added.value)
        removeFile.dismiss();
    return added;
}

} // namespace

bool StorePicture(WebPictureRun& run, const QString& url, QByteArray content)
{
    const auto kind = ProbePicture(content);
    if (!kind)
        return false;
    const auto created = Reported(run.album, run.album.CreatePicture());
    if (!created || !created.value)
        return false;
    const PIPicturePtr picture = created.value;
    if (Failed(Reported(*picture, picture->AttachFileData({std::move(content), kind->format}))))
        return false;

    const QDateTime now = QDateTime::currentDateTime();
    PIPictureInfo info{.name = PictureName(url),
                       .dateModified = now,
                       .dateCreated = now,
                       .source = inet::WithoutPassword(url).left(kMaxSourceLength),
                       .sourceType = PISourceType::Web};
    if (run.askPictureInfo && Ask(run, picture, info) != S_OK)
        return false;

    const auto format = Reported(*picture, picture->GetFileFormat());
    if (!format)
        return false;
    if (std::ranges::find(kStorableFormats, format.value) == kStorableFormats.end() &&
        Failed(Reported(*picture, picture->PrepareForStorage())))
        return false;

    const auto added =
        run.storeFileRefs
            ? AddAsFile(run, *picture, url, info)
            : Reported(run.album,
                       run.album.AddPicture(*picture, info, {.storeThumbnail = run.storeThumbnails}));
    if (!added || !added.value)
        return false;

    if (++run.added == 1)
        run.album.RefreshItem(*added.value, IPlugInAlbum::Select::Only);
    run.album.SelectItem(*added.value);
    if (run.maxImages > 0 && run.added >= run.maxImages)
        throw CKVInetException(InetError::Cancelled);
    return true;
}

} // namespace tessaly
