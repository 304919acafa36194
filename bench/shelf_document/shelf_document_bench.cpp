#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "shelf/operations/album_commands.h"
#include "tests/kit/library/test_library.h"

namespace tessaly::bench {
namespace {

constexpr int kFewPictures = 10'000;
constexpr int kFactor = 10;

/// Each run has a fresh library, with one album of linked pictures and their thumbnails.
double TimeDuplicating(int count)
{
    CPicture link;
    link.SetLinkedFile({.path = testkit::HomePath("photo.jpg")});
    const CPicture thumbnail = testkit::JpegPicture(kThumbnailSize);
    CShelfDoc doc;
    QString albumId;
    int run = 0;

    const auto prepare = [&] {
        testkit::TestLibrary library(testkit::HomePath(QString("%1-%2.mdb").arg(count).arg(++run)));
        albumId = library.AddAlbum("Trip");
        library.Fill(albumId, count, link, thumbnail);
        doc.OnOpenDocument(library.Path());
    };
    const auto duplicate = [&] {
        if (!DuplicateAlbum(doc, albumId))
            throw Error("Duplicating failed");
    };
    const double seconds = Time(duplicate, 2, prepare);
    Report(QString("Duplicating an album of %1 pictures").arg(count), seconds, "s");
    return seconds;
}

} // namespace

void RunBenchmarks()
{
    const double few = TimeDuplicating(kFewPictures);
    ReportAtMost("Duplicating ten times the pictures", TimeDuplicating(kFewPictures * kFactor) / few, 12);
}

} // namespace tessaly::bench
