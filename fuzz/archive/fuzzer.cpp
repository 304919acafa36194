// An archive file on any bytes, opened as the preview opens one: its first album, the information of its
// pictures, their field names, and each preview decoded small. The file of a linked picture is not looked
// for: what lies on this disk is no part of the input.

#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "shared/archive/archive_writer.h"
#include "shared/database/album_set.h"
#include "shared/database/dates.h"
#include "shared/database/field_names.h"
#include "shared/database/pictures.h"
#include "shared/support/messages.h"
#include "tests/kit/library/test_library.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace tessaly {
namespace {

constexpr QSize kPreviewBox(160, 120);
/// The dialog shows one picture at a time; a few show that each is read alike.
constexpr std::size_t kMostPreviews = 4;

/// Also the home folder, so that no setting of the user's is read.
const QTemporaryDir& Scratch()
{
    static const QTemporaryDir folder;
    return folder;
}

QString InputPath()
{
    return Scratch().filePath("input.tsa");
}

void WriteInput(QByteArrayView bytes)
{
    QFile file(InputPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
}

/// A journal or log beside the file would be read with the next input.
void RemoveInput()
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(InputPath() + suffix);
}

void PreviewPicture(LibraryDatabase& archive, const QString& picId)
{
    const CPicInfo info = CPicInfoSet(archive).GetPicInfo(picId).value_or(CPicInfo{});
    FormatDateTime(info.dateCreated);
    const CKVPicSet blobs(archive);
    CPicture picture = blobs.ReadBlob(picId, BlobKind::Thumbnail).value_or(CPicture());
    if (picture.IsEmpty())
        picture = blobs.ReadBlob(picId, BlobKind::Picture).value_or(CPicture());
    if (picture.Storage() == PicStorage::Linked)
        picture.GetLinkedFile();
    else
        picture.Decompress({.fitInside = kPreviewBox});
}

void PreviewArchive(const QString& path)
{
    LibraryDatabase archive(path, sql::Access::ReadOnly);
    const auto albums = CAlbumSet(archive).QueryShelf();
    if (!albums || albums->empty())
        return;
    const CAlbumRecord& album = albums->front();
    CFieldNameMap names;
    names.Load(archive, album.id);
    for (const DataFieldId field : kDataFields)
        names.GetFieldName(field);
    const auto pictures = CAlbumPicSet(archive).QueryAlbum(album.id);
    for (std::size_t i = 0; pictures && i < std::min(pictures->size(), kMostPreviews); ++i)
        PreviewPicture(archive, (*pictures)[i].picId);
}

void TryArchive(QByteArrayView bytes)
{
    WriteInput(bytes);
    {
        const MessageCapture silence;
        try {
            PreviewArchive(InputPath());
        } catch (const DatabaseError&) {
        }
    }
    RemoveInput();
}

/// An album of a stored photo with its thumbnail, a bare picture file, a link and field names, archived by
/// the program's own writer.
void WriteSeed(const QString& path)
{
    testkit::TestLibrary library(Scratch().filePath("Tessaly.mdb"));
    const QString album = library.AddAlbum({.name = "Trip", .type = 3, .description = "By the sea"});
    library.AddStoredPicture(album, "Sea", {24, 16}, Qt::blue);
    const QDateTime taken(QDate(2001, 7, 14), QTime(15, 30));
    library.AddPicture(album, testkit::JpegPicture({8, 8}, Qt::green),
                       {.dateCreated = taken, .dateModified = taken, .name = "Hill", .data1 = "Alps"});
    library.AddLinkedPicture(album, Scratch().filePath("elsewhere.jpg"));
    CFieldNameMap names;
    if (!names.Load(library.Database(), album) || !names.SetFieldName(DataFieldId::Data1, "Place"))
        throw Error("The field names could not be written");
    // The template's name is a text of the string tables, which this build leaves out. An earlier run's seed
    // is replaced.
    QFile::remove(path);
    if (!QFile::copy(InstalledFile("Archive.tsz"), path))
        throw Error("The empty archive could not be copied to " + path);
    WriteAlbumArchive(library.Database(), album, *OpenDaoDatabase(path), ExternalFiles::Leave);
}

} // namespace
} // namespace tessaly

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    using namespace tessaly;
    if (!Scratch().isValid())
        std::abort();
    qputenv("HOME", Scratch().path().toUtf8());
    qputenv("XDG_CONFIG_HOME", Scratch().filePath("config").toUtf8());
    // Beside tools/, the build's install folder holds the empty databases.
    if (qEnvironmentVariableIsEmpty("TESSALY_INSTALL_FOLDER"))
        qputenv("TESSALY_INSTALL_FOLDER",
                QFileInfo(QFile::decodeName((*argv)[0])).absoluteDir().filePath("../bin").toUtf8());
    if (const QString corpus = qEnvironmentVariable("TESSALY_FUZZ_CORPUS"); !corpus.isEmpty()) {
        try {
            WriteSeed(QDir(corpus).filePath("album.tsa"));
        } catch (const std::exception& error) {
            qFatal("The seed archive could not be written: %s", error.what());
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::TryArchive(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
