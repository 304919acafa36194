#include "tests/stress/worker/operations.h"

#include "album/operations/delete_pictures.h"
#include "album/operations/load_files.h"
#include "album/transfer/album_transfer.h"
#include "mendery/app/database_care.h"
#include "resources/strings/mendery.h"
#include "retouch/document/pic_doc.h"
#include "shared/database/album_sort.h"
#include "shared/support/messages.h"
#include "shared/transfer/incoming_pictures.h"
#include "shelf/archive/restore.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QMimeData>
#include <QTimer>

#include <random>

namespace tessaly::stress {
namespace {

using namespace std::chrono_literals;

constexpr int kLibrary = 0;
constexpr auto kConfirmationPatience = 10s;
constexpr int kDispatchSlice = 10; // ms
constexpr int kTicksBetweenAdditions = 10;
constexpr QSize kDrawingSize{64, 48};

bool OpenAlbum(CAlbumDoc& doc, const QString& library, const QString& albumId)
{
    return doc.OpenDatabase(library) && doc.LoadAlbum(albumId);
}

} // namespace

bool Import(const QStringList& arguments)
{
    CAlbumDoc doc;
    if (arguments.size() < 4 || !OpenAlbum(doc, arguments[kLibrary], arguments[1]))
        return false;
    const QStringList files = arguments.mid(3);
    return LoadFiles(doc, files, {.storeCopy = arguments[2] == "store"}).size() == files.size();
}

bool Move(const QStringList& arguments)
{
    CAlbumDoc source, target;
    if (arguments.size() < 4 || !OpenAlbum(source, arguments[kLibrary], arguments[1]) ||
        !OpenAlbum(target, arguments[kLibrary], arguments[2]))
        return false;
    const QStringList picIds = arguments.mid(3);
    AlbumTransfer from(source), to(target);
    source.Present(picIds);
    const auto data = from.MakeDragData(picIds.front());
    if (!data || !to.Insert(IncomingPictures::From(*data), {}))
        return false;

    // The target's confirmation comes over the bus, and the source then removes what the target holds.
    QDeadlineTimer patience(kConfirmationPatience);
    const auto left = [&] {
        return std::ranges::any_of(picIds,
                                   [&](const QString& picId) { return source.Pictures().Contains(picId); });
    };
    while (left() && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, kDispatchSlice);
    return !left();
}

bool Sort(const QStringList& arguments)
{
    if (arguments.size() != 4)
        return false;
    CAlbumDoc doc;
    return OpenAlbum(doc, arguments[kLibrary], arguments[1]) &&
           SortAlbum(doc.Database(), arguments[1], static_cast<DataFieldId>(arguments[2].toInt()),
                     static_cast<SortOrder>(arguments[3].toInt()));
}

bool SaveBack(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return false;
    CPicDoc doc;
    if (!doc.OpenDatabase(arguments[kLibrary]) || !doc.LoadFromDatabase(arguments[1], false))
        return false;
    CPicture edited = doc.Picture();
    if (!edited.Flip(imaging::FlipDirection::LeftRight))
        return false;
    doc.Commit("Flip", edited);
    return doc.Save();
}

bool Restore(const QStringList& arguments)
{
    if (arguments.size() != 2)
        return false;
    CShelfDoc doc;
    return doc.OnOpenDocument(arguments[kLibrary]) && RestoreArchiveFile(doc, arguments[1]);
}

bool Optimize(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return false;
    MessageRecords outcome;
    {
        MessageCapture capture;
        OptimizeDatabase(arguments[kLibrary]);
        outcome = capture.Take();
    }
    const bool succeeded = std::ranges::any_of(
        outcome, [](const CMessageRecord& record) { return record.id == ids::OptimizeSucceeded; });
    PostMessageRecords(std::move(outcome));
    return succeeded;
}

bool Browse(const QStringList& arguments)
{
    CAlbumDoc doc;
    if (arguments.size() != 2 || !OpenAlbum(doc, arguments[kLibrary], arguments[1]))
        return false;
    std::minstd_rand random(static_cast<unsigned>(QCoreApplication::applicationPid()));
    int round = 0;
    QTimer timer;
    timer.callOnTimeout([&] {
        doc.ReloadPictureList();
        const QStringList& picIds = doc.Pictures().Ids();
        if (picIds.isEmpty())
            return;
        const QString& picId = picIds[static_cast<qsizetype>(random() % picIds.size())];
        doc.LoadPicture(picId);
        if (auto info = doc.GetPicInfo(picId)) {
            info->description = QString("Looked at %1 times").arg(++round);
            doc.SetPicInfo(picId, *info);
        }
        doc.MoveItems({picIds.back()}, picIds.front());
        if (round % kTicksBetweenAdditions == 0) {
            QImage drawing(kDrawingSize, QImage::Format_RGB32);
            drawing.fill(QColor::fromRgb(static_cast<QRgb>(random())));
            if (const auto prepared = PrepareBitmap(drawing, /*storeThumbnail=*/true))
                doc.AddPicture(*prepared);
        }
    });
    timer.start(10ms);
    // A box about a full disk may be the only window, and closing it must not end the work.
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec() == 0;
}

} // namespace tessaly::stress
