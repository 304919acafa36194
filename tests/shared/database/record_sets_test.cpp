#include "shared/database/album_sort.h"
#include "shared/database/field_names.h"
#include "shared/database/transactions.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <sqlite3.h>

namespace tessaly {
namespace {

using namespace testkit;
using testing::HasSubstr;

const QString kHostile = "x' OR '1'='1";

class RecordSets : public testing::Test {
protected:
    QString Members() const
    {
        return library.Sql("SELECT ALBUMID || ' ' || PICID || ' ' || ORDERINDEX FROM KV_ALBUMPICS ORDER BY 1")
            .replace('\n', ", ");
    }
    QString NamesInOrder() const
    {
        return library.Sql("SELECT NAME FROM KV_ALBUMPICS JOIN KV_PICINFO USING (PICID) ORDER BY ORDERINDEX")
            .replace('\n', ' ');
    }
    void Refuse(const QString& event, const QString& condition) const
    {
        library.Sql("CREATE TRIGGER refuse BEFORE " + event + " WHEN " + condition +
                    " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    TestLibrary library;
    LibraryDatabase& database = library.Database();
    CAlbumSet albums{database};
    CAlbumPicSet members{database};
    CPicInfoSet infos{database};
};

TEST_F(RecordSets, AlbumsAreAddedChangedListedAndDeleted)
{
    CAlbumRecord trip{{}, "Été", 3, "c", QDateTime({2000, 1, 1}, {12, 0}), "O'Brien", true, "home"};
    ASSERT_TRUE(albums.AddAlbum(trip));
    EXPECT_EQ(library.Sql("SELECT * FROM KV_ALBUMS WHERE ALBUMID GLOB '[a-z][a-z][a-z][a-z]'"),
              trip.id + "|Été|3|c|36526.5|O'Brien|1|home");
    EXPECT_EQ(albums.QueryName("éTÉ").value(), trip);

    CAlbumRecord namesake{.name = "ÉTÉ"};
    EXPECT_FALSE(albums.AddAlbum(namesake));
    EXPECT_EQ(TakeMessages(), "There is already an album named \"ÉTÉ\"");

    library.AddDeletedPicturesAlbum();
    trip.orderKey = "z";
    ASSERT_TRUE(albums.UpdateAlbum(trip));
    EXPECT_THAT(albums.QueryShelf().value(),
                testing::ElementsAre(testing::Field(&CAlbumRecord::id, "000"), trip));
    EXPECT_EQ(albums.QueryShelf("home"), std::vector{trip});
    EXPECT_EQ(albums.GetAlbumNames(DeletedAlbum::Skip)->size(), 1u);
    EXPECT_EQ(albums.GetAlbumNames(DeletedAlbum::Include)->size(), 2u);

    EXPECT_FALSE(albums.QueryAlbum(trip.id.toUpper()));
    EXPECT_FALSE(albums.DeleteAlbum(kHostile));
    EXPECT_TRUE(albums.DeleteAlbum(trip.id));
    EXPECT_FALSE(albums.UpdateAlbum(trip));
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(RecordSets, UniqueNamesCountUpWithinTheLimitOnOneLine)
{
    for (const QString& name : QStringList{"trip", "Trip 2", QString(255, 'x')})
        library.AddAlbum(name);
    EXPECT_EQ(albums.MakeUniqueName(), "Album");
    EXPECT_EQ(albums.MakeUniqueName("Trip"), "Trip 3");
    EXPECT_EQ(albums.MakeUniqueName(QString(300, 'x')), QString(253, 'x') + " 2");
    EXPECT_EQ(albums.MakeUniqueName("Trip\n2"), "Trip 2 2") << "on one line, as an album's name is";
}

TEST_F(RecordSets, AFailedQueryIsNotAMissingRow)
{
    EXPECT_FALSE(albums.QueryName("Trip").failed);
    library.Sql("DROP TABLE KV_ALBUMS");
    EXPECT_TRUE(albums.QueryName("Trip").failed);
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Database error:\nno such table"));
}

TEST_F(RecordSets, PicturesMoveToTheEndAndLeaveDeletedPicturesForGood)
{
    EXPECT_EQ(members.AppendPicture("trip", "p"), "bbbbb");
    EXPECT_EQ(members.AppendPicture("trip", "q"), "bbbbc");
    EXPECT_TRUE(members.AddPicture("home", "p", "m"));
    EXPECT_TRUE(members.SetOrderIndex("trip", "q", "az"));
    EXPECT_EQ(members.QueryAlbum("trip"), (std::vector<AlbumPicture>{{"q", "az"}, {"p", "bbbbb"}}));
    EXPECT_EQ(CountAlbumPictures(database, "trip"), 2);

    EXPECT_EQ(CountAlbumPictures(database, kHostile), 0);
    EXPECT_FALSE(members.SetOrderIndex("trip", kHostile, "b"));
    EXPECT_FALSE(members.RemovePicture("home", "q", MoveToDeleted::Yes));

    EXPECT_EQ(members.RemovePicture("trip", "p", MoveToDeleted::Yes), Removed::StillHeld);
    EXPECT_EQ(members.RemovePicture("home", "p", MoveToDeleted::Yes), Removed::StillHeld);
    EXPECT_EQ(Members(), "000 p bbbbb, 000 p bbbbc, trip q az");
    EXPECT_EQ(members.RemovePicture("000", "p", MoveToDeleted::Yes), Removed::StillHeld);
    EXPECT_EQ(members.RemovePicture("000", "p", MoveToDeleted::Yes), Removed::Orphaned);
    EXPECT_EQ(Members(), "trip q az");
}

TEST_F(RecordSets, AnAlbumWithoutAKeyAtItsEndIsRenumbered)
{
    members.AddPicture("trip", "p", QString(20, 'z'));
    members.AppendPicture("trip", "q");
    EXPECT_EQ(Members(), "trip p bbbbb, trip q bbbbc");
}

TEST_F(RecordSets, PictureInformationKeepsEveryFieldAndSeesOtherWriters)
{
    const CPicInfo info{"p",
                        QDateTime({2000, 1, 1}, {6, 0}),
                        QDateTime({2000, 1, 2}, {0, 0}),
                        "source",
                        SourceType{77},
                        "a.wav",
                        "name",
                        "text",
                        "1",
                        "2",
                        "3",
                        "memo"};
    ASSERT_TRUE(infos.PutPicInfo("p", info));
    EXPECT_EQ(library.Sql("SELECT * FROM KV_PICINFO"),
              "p|36526.25|77|a.wav|source|name|text|1|2|3|memo|36527.0");
    members.AppendPicture("trip", "p");
    EXPECT_EQ(infos.QueryAlbum("trip"), std::vector{info});
    QStringList texts;
    for (const DataFieldId id : kDataFields)
        texts << info.GetFieldText(id);
    EXPECT_EQ(texts.join('|'), "name|1/1/2000 6:00:00 AM|1/2/2000|source|text|1|2|3|memo");

    EXPECT_EQ(infos.GetPicInfo("p").value(), info);
    library.Sql("UPDATE KV_PICINFO SET NAME = 'theirs'");
    EXPECT_EQ(infos.GetPicInfo("p")->name, "theirs");

    const std::pair<QString, QString> names[] = {{"", "NULL"},
                                                 {QString(51, 'n'), '\'' + QString(50, 'n') + '\''},
                                                 {QString(49, 'n') + "😀", '\'' + QString(49, 'n') + '\''}};
    for (const auto& [name, stored] : names) {
        infos.PutPicInfo("p", {.name = name});
        EXPECT_EQ(library.Sql("SELECT quote(NAME) FROM KV_PICINFO"), stored);
    }

    EXPECT_EQ(infos.MakePictureId("q"), "q");
    EXPECT_EQ(infos.MakePictureId("p")->size(), 5);
    EXPECT_TRUE(infos.DeletePicInfo("p"));
    EXPECT_FALSE(infos.DeletePicInfo("p"));
}

TEST_F(RecordSets, AFileWithoutModificationDatesStillWorks)
{
    library.Sql("ALTER TABLE KV_PICINFO DROP COLUMN DATEMODIFIED");
    const auto older = OpenDaoDatabase(library.Path());
    ASSERT_TRUE(
        CPicInfoSet(*older).PutPicInfo("p", {.dateModified = QDateTime::currentDateTime(), .name = "n"}));
    EXPECT_EQ(CPicInfoSet(*older).GetPicInfo("p").value(), (CPicInfo{.picId = "p", .name = "n"}));
}

TEST_F(RecordSets, AnAlbumsFieldNamesWinOverTheDefaults)
{
    const auto rows = [&] {
        return library.Sql("SELECT quote(ALBUMID), DBFIELDNAME, USERNAME FROM KV_FIELDNAMES ORDER BY 2, 1");
    };
    CFieldNameMap map;
    EXPECT_FALSE(map.SetFieldName(DataFieldId::Data1, "Unloaded"));
    ASSERT_TRUE(map.Load(database, "trip"));
    EXPECT_EQ(map.GetFieldName(DataFieldId::Data1), "DATA1");
    EXPECT_EQ(map.GetFieldName(DataFieldId::All), "[ All Fields ]");
    EXPECT_EQ(map.GetFieldName(DataFieldId{9}), "");

    EXPECT_TRUE(CFieldNameSet(database).SetFieldName({}, "DATA1", "First"));
    EXPECT_FALSE(CFieldNameSet(database).SetFieldName({}, "DATA1", "Info"));
    ASSERT_TRUE(map.SetFieldName(DataFieldId::Data1, "Place:"));
    EXPECT_EQ(map.GetFieldName(DataFieldId::Data1), "Place");
    EXPECT_EQ(rows(), "'trip'|DATA1|Place\nNULL|DATA1|Info");

    ASSERT_TRUE(map.SetFieldNames({{DataFieldId::Data1, "Info"}, {DataFieldId::Memo1, "Story"}}));
    EXPECT_EQ(rows(), "NULL|DATA1|Info\n'trip'|MEMO1|Story");
    ASSERT_TRUE(map.SaveAsDefaults());
    EXPECT_EQ(rows(), "NULL|DATA1|Info\nNULL|MEMO1|Story");

    ASSERT_TRUE(map.SetFieldName(DataFieldId::Memo1, "Mine") && map.UseDefaults());
    EXPECT_EQ(map.GetFieldName(DataFieldId::Memo1), "Story");
    ASSERT_TRUE(map.Load(database, {}) && map.SaveAsDefaults());
    EXPECT_EQ(rows(), "NULL|DATA1|Info\nNULL|MEMO1|Story");
}

TEST_F(RecordSets, FieldNamesChangeTogetherOrNotAtAll)
{
    Refuse("INSERT ON KV_FIELDNAMES", "new.USERNAME = 'Second'");
    CFieldNameMap map;
    map.Load(database, "trip");
    EXPECT_FALSE(map.SetFieldNames({{DataFieldId::Data1, "First"}, {DataFieldId::Data2, "Second"}}));
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("refused"));
    EXPECT_EQ(map.GetFieldName(DataFieldId::Data1), "DATA1");
    EXPECT_EQ(library.Sql("SELECT * FROM KV_FIELDNAMES"), "");
}

TEST_F(RecordSets, SortingIgnoresCaseAndKeepsTheOrderOfEquals)
{
    for (const auto& [name, year] :
         {std::pair{"b", 1999}, {"Ä", 1950}, {"C", 2020}, {"ä", 2001}, {"B", 1800}})
        library.AddPicture("trip", {}, {.dateCreated = QDate(year, 1, 1).startOfDay(), .name = name});
    members.AddPicture("trip", "noinfo", "x");

    ASSERT_TRUE(SortAlbum(database, "trip", DataFieldId::Name, SortOrder::Ascending));
    EXPECT_EQ(NamesInOrder(), "b B C Ä ä");
    ASSERT_TRUE(SortAlbum(database, "trip", DataFieldId::DateCreated, SortOrder::Descending));
    EXPECT_EQ(NamesInOrder(), "C ä b Ä B");
    EXPECT_EQ(library.Sql("SELECT ORDERINDEX FROM KV_ALBUMPICS ORDER BY 1"),
              "bbbbb\nbbbbc\nbbbbd\nbbbbe\nbbbbf\nx");
    EXPECT_FALSE(SortAlbum(database, "trip", DataFieldId{9}, SortOrder::Ascending));
}

TEST_F(RecordSets, APictureHeldTwiceIsRenumberedToTwoKeys)
{
    for (const auto& [picId, key] : {std::pair{"twice", "c"}, {"once", "d"}, {"twice", "e"}})
        members.AddPicture("trip", picId, key);

    ASSERT_TRUE(members.Renumber("trip", {"twice", "once", "twice"}));
    EXPECT_EQ(library.Sql("SELECT ORDERINDEX, PICID FROM KV_ALBUMPICS ORDER BY 1"),
              "bbbbb|twice\nbbbbc|once\nbbbbd|twice");
}

TEST_F(RecordSets, AStoppedOrFailedSortKeepsTheUsersOrder)
{
    library.Fill("trip", 30);
    const QString before = Members();

    const auto pressStop = [](void*, int, const char*, const char*, sqlite3_int64) {
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
    };
    sqlite3_update_hook(database.Handle(), pressStop, nullptr);
    EXPECT_FALSE(SortAlbum(database, "trip", DataFieldId::Name, SortOrder::Descending));
    sqlite3_update_hook(database.Handle(), nullptr, nullptr);
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_EQ(Members(), before);

    Refuse("UPDATE ON KV_ALBUMPICS", "new.ORDERINDEX = 'bbbcf'");
    EXPECT_FALSE(SortAlbum(database, "trip", DataFieldId::Name, SortOrder::Descending));
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("refused"));
    EXPECT_EQ(Members(), before);
}

} // namespace
} // namespace tessaly
