#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/stress/census.h"

namespace tessaly::stress {
namespace {

using testkit::TestLibrary;

/// Three segments' worth of bytes, so that one can go missing from the middle.
constexpr qsizetype kLargePicture = 150'000;

TEST(Census, FindsEachBrokenRuleOfALibrary)
{
    struct Case {
        const char* damage;
        const char* fault;
    };
    const Case cases[] = {
        {"DELETE FROM KV_BLOB WHERE BLOB_SEGMENT_NO = '1'", "segment 2 at 131072 follows 1 segments"},
        {"UPDATE KV_BLOB SET BLOB_SEGMENT = substr(BLOB_SEGMENT, 2) WHERE BLOB_SEGMENT_NO = '2'",
         "149999 of 150000 bytes"},
        {"UPDATE KV_BLOB SET BLOB_TOTAL_SIZE = '1' WHERE BLOB_SEGMENT_NO = '0'", "disagree on the size"},
        {"DELETE FROM KV_PICINFO", "0 information rows"},
        {"DELETE FROM KV_BLOB", "no picture"},
        {"DELETE FROM KV_ALBUMS", "0 album rows"},
        {"INSERT INTO KV_ALBUMS SELECT * FROM KV_ALBUMS", "2 rows"},
        {"INSERT INTO KV_ALBUMPICS SELECT ALBUMID, 'other', ORDERINDEX FROM KV_ALBUMPICS",
         "2 pictures have the order key"},
    };
    int number = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.damage);
        TestLibrary library(testkit::HomePath(QString("Library %1.mdb").arg(++number)));
        const QString picId = library.AddPicture(library.AddAlbum("Trip"),
                                                 testkit::PictureOfBytes(QByteArray(kLargePicture, 'p')));
        const Census sound = TakeCensus(library.Path());
        EXPECT_TRUE(sound.faults.isEmpty()) << sound.faults.join('\n').toStdString();
        EXPECT_EQ(sound.pictures.keys(), QStringList{picId});

        library.Sql(test.damage);
        EXPECT_THAT(TakeCensus(library.Path()).faults.join('\n').toStdString(),
                    testing::HasSubstr(test.fault));
    }
}

TEST(Census, TellsPicturesByTheirBytesAndNamesTheFilesOfLinks)
{
    TestLibrary library;
    const QString albumId = library.AddAlbum("Trip");
    const QString first = library.AddPicture(albumId, testkit::PictureOfBytes("same"));
    const QString second = library.AddPicture(albumId, testkit::PictureOfBytes("same"));
    const QString linked = library.AddLinkedPicture(albumId, testkit::HomePath("far/away.jpg"));

    const Census census = TakeCensus(library.Path());
    EXPECT_EQ(census.digests.size(), 2);
    EXPECT_EQ(census.pictures[first].digest, census.pictures[second].digest);
    EXPECT_EQ(census.pictures[linked].linkedPath, testkit::HomePath("far/away.jpg"));
    EXPECT_EQ(census.PicturesOf(albumId).size(), 3);
}

TEST(Census, FindsThePictureThatIsOutOfOrder)
{
    TestLibrary library;
    const QString albumId = library.AddAlbum("Trip");
    QStringList picIds;
    for (const char* name : {"b", "A", "c"})
        picIds << library.AddPicture(albumId, testkit::PictureOfBytes(name), {.name = name});

    EXPECT_EQ(FindUnsorted(library.Path(), albumId, 0, false), picIds[1]);
    EXPECT_EQ(FindUnsorted(library.Path(), albumId, 0, true), picIds[2]);
    library.Sql("UPDATE KV_PICINFO SET NAME = 'B' WHERE NAME = 'A'");
    EXPECT_EQ(FindUnsorted(library.Path(), albumId, 0, false), std::nullopt);
}

} // namespace
} // namespace tessaly::stress
