#include "shared/transfer/picture_mime_data.h"

#include "shared/database/reporting.h"
#include "shared/drives/locate.h"
#include "shared/transfer/picture_files.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace tessaly {
namespace {

constexpr char kDatabaseType[] = "application/x-tessaly-database";
constexpr char kImageType[] = "application/x-qt-image";
constexpr char kFilesType[] = "text/uri-list";

/// Clipboard managers ask for the files of every copy, which must not write out a whole library.
constexpr int kMaxStoredFiles = 100;

QImage RenderImage(LibraryDatabase& database, const QString& picId)
{
    CPicture picture = CKVPicSet(database).ReadBlob(picId, BlobKind::Picture).value_or(CPicture());
    if (const auto link = picture.GetLinkedFile())
        picture.LoadFile(LocatePictureFile(*link, AskUser::No).file.path);
    return picture.Decompress() ? picture.ToImage() : QImage();
}

bool HasTooManyStored(const CKVPicSet& blobs, const QStringList& picIds)
{
    int stored = 0;
    return std::ranges::any_of(
        picIds, [&](const QString& picId) { return !blobs.ReadLink(picId) && ++stored > kMaxStoredFiles; });
}

/// All or none: whoever gets a part would take it for the whole.
QVariantList RenderFiles(LibraryDatabase& database, const QStringList& picIds)
{
    const CKVPicSet blobs(database);
    if (HasTooManyStored(blobs, picIds))
        return {};
    QVariantList urls;
    for (const QString& picId : picIds) {
        const auto picture = blobs.ReadBlob(picId, BlobKind::Picture);
        const auto info = CPicInfoSet(database).GetPicInfo(picId);
        const auto path = picture && info ? FileOfPicture(*picture, info->name) : std::nullopt;
        if (!path)
            return {};
        urls << QUrl::fromLocalFile(*path);
    }
    return urls;
}

/// Another program is asking, so a failure is nothing to tell the user about.
template <typename Render, typename Pictures>
auto RenderSilently(const QString& databasePath, Render render, const Pictures& pictures)
{
    const MessageCapture silence;
    return Reported([&] { return render(*OpenDaoDatabase(databasePath, sql::Access::ReadOnly), pictures); });
}

} // namespace

PictureMimeData::PictureMimeData(const CPicClipBlock& block, const QString& databasePath)
    : m_block(block), m_databasePath(databasePath)
{
    block.AddTo(*this);
    setData(kDatabaseType, databasePath.toUtf8());
}

QStringList PictureMimeData::formats() const
{
    return QMimeData::formats() << kFilesType << kImageType;
}

QVariant PictureMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (mimeType == kImageType) {
        if (!m_image)
            m_image = RenderSilently(m_databasePath, RenderImage, m_block.CurrentPictureId());
        return *m_image;
    }
    if (mimeType == kFilesType) {
        if (!m_urls)
            m_urls = RenderSilently(m_databasePath, RenderFiles, m_block.PictureIds());
        return *m_urls;
    }
    return QMimeData::retrieveData(mimeType, type);
}

QString SourceDatabaseOf(const QMimeData& data)
{
    return QString::fromUtf8(data.data(kDatabaseType));
}

void RemovePicFromClipboard(const QString& databasePath, const QStringList& picIds)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QMimeData* data = clipboard.mimeData();
    auto block = data ? CPicClipBlock::From(*data, ClipFormat::Picture) : std::nullopt;
    if (!block)
        return;
    if (const QString source = SourceDatabaseOf(*data);
        !source.isEmpty() && QFileInfo(source) != QFileInfo(databasePath))
        return;

    const QSet<QString> deleted(picIds.begin(), picIds.end());
    bool changed = false;
    for (int index = 0; index < std::ssize(block->entries); ++index) {
        if (!deleted.contains(block->entries[index].picId))
            continue;
        block->entries[index] = {};
        if (block->current == index)
            block->current = CPicClipBlock::kNoCurrent;
        changed = true;
    }
    if (!changed)
        return;
    const bool anyLeft = !std::ranges::all_of(block->entries, &ClipEntry::IsBlank);
    anyLeft ? clipboard.setMimeData(new PictureMimeData(*block, databasePath)) : clipboard.clear();
}

} // namespace tessaly
