#include "idleshow/app/saver_command.h"
#include "idleshow/app/settings_dialog.h"
#include "idleshow/app/slide_source.h"
#include "shared/database/field_names.h"
#include "shared/support/profile.h"
#include "shared/support/recent_libraries.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

namespace tessaly {
namespace {

using namespace testkit;
using namespace Qt::StringLiterals;

constexpr SaverStage kStage{.size = {400, 300}, .lineHeight = 20};

/// The captions of the first slides; "-" for a black screen.
QStringList NamesShown(const SaverSettings& settings, int count)
{
    const auto source = MakeSlideSource(settings);
    QStringList names;
    while (names.size() < count) {
        const auto slide = source->Next(kStage);
        names << (slide ? slide->caption.name : "-");
    }
    return names;
}

QString WritePicture(const QString& relativePath)
{
    return WriteFile(HomePath(relativePath), JpegPicture({16, 16}).Data());
}

TEST(SaverCommandLine, NamesTheModeAndTheWindow)
{
    using enum SaverMode;
    const std::tuple<QString, QString, SaverCommand> cases[] = {
        {"", "", {Configure}},
        {"/c:1234", "", {Configure, 1234}},
        {"-C : 12", "", {Configure, 12}},
        {"/s", "", {FullScreen}},
        {"-S", "", {FullScreen}},
        {"s", "", {FullScreen}},
        {"/p 77", "", {Preview, 77}},
        {"/p 0", "", {FullScreen}},
        {"/p", "", {FullScreen}},
        {"/a 5", "", {ChangePassword, 5}},
        {"/x", "", {Nothing}},
        {"-root", "", {Hosted}},
        {"-root", "0x1F", {Hosted, 31}},
        {"", "0x1F", {Hosted, 31}},
        {"/c", "0x1F", {Configure}},
        {"--root --window-id 0x20", "0x1F", {Preview, 32}},
        {"-window-id", "", {Nothing}}};
    for (const auto& [line, locker, expected] : cases)
        EXPECT_TRUE(ParseSaverCommand(line.split(' '), locker) == expected)
            << qPrintable(line + '|' + locker);
}

TEST(SaverSources, AlbumsComeInOrderWithoutDeletedOrUnreadablePictures)
{
    TestLibrary library;
    library.AddDeletedPicturesAlbum();
    library.AddStoredPicture("000", "deleted");
    const QString late = library.AddAlbum("Late");
    const QString early = library.AddAlbum("Early");
    library.Sql("UPDATE KV_ALBUMS SET ORDERINDEX = 'zz' WHERE ALBUMNAME = 'Late'");
    library.AddStoredPicture(late, "c");
    library.AddStoredPicture(early, "a");
    library.AddPicture(early, PictureOfBytes("damaged"));
    library.AddLinkedPicture(early, HomePath("missing.jpg"));
    library.Fill(early, 250); // without data, and more than are read at once
    library.AddStoredPicture(early, "b");
    library.AddLinkedPicture(late, WritePicture("d.jpg"));
    library.Sql("UPDATE KV_PICINFO SET NAME = 'd' WHERE NAME LIKE 'd.%'");

    SaverSettings settings{.currentDatabase = library.Path()};
    EXPECT_EQ(NamesShown(settings, 6).join(' '), "a b c d a b");
    settings.albumId = late;
    EXPECT_EQ(NamesShown(settings, 3).join(' '), "c d c");
    settings.albumId = "' OR ''='";
    EXPECT_EQ(NamesShown(settings, 1).join(' '), "-");
    EXPECT_EQ(TakeMessages(), "");
}

TEST(SaverSources, RandomChoiceTakesOneOfEach199Rows)
{
    TestLibrary library;
    const QString album = library.AddAlbum("Trip");
    library.Fill(album, 199, JpegPicture({16, 16}));
    library.AddStoredPicture(album, "last");

    QStringList names = NamesShown({.random = true, .currentDatabase = library.Path()}, 20);
    for (int index = 0; index < names.size(); ++index)
        EXPECT_TRUE(names[index].startsWith(index % 2 ? "last" : "Picture")) << index;
    names.removeDuplicates();
    EXPECT_GT(names.size(), 3);
}

TEST(SaverSources, NothingReadableGivesABlackScreen)
{
    TestLibrary library;
    library.AddPicture(library.AddAlbum("Trip"), PictureOfBytes("damaged"));
    WritePicture("folders/only.jpg/a.jpg");
    for (const bool random : {false, true}) {
        for (const SaverSettings& settings :
             {SaverSettings{.random = random, .currentDatabase = library.Path()},
              SaverSettings{.random = random,
              .currentDatabase = WriteFile(HomePath("notes.mdb"), "my notes")},
              SaverSettings{.fromDatabase = false, .directory = HomePath("folders"), .random = random}})
            EXPECT_EQ(NamesShown(settings, 2).join(' '), "- -");
    }
}

TEST(SaverSources, FolderFilesMatchWithoutCase)
{
    for (const char* name : {"Pictures/a.1.JPG", "Pictures/B", "Pictures/c.jpg"})
        WritePicture(name);
    WriteFile(HomePath("Pictures/b.jpg"), "damaged");

    SaverSettings settings{.fromDatabase = false};
    EXPECT_EQ(NamesShown(settings, 4).join(' '), "a.1 B c a.1");
    settings.directory = HomePath("Pictures/*.*");
    EXPECT_EQ(NamesShown(settings, 2).join(' '), "a.1 B");
    settings.directory = HomePath("Pictures/*.jpg");
    EXPECT_EQ(NamesShown(settings, 3).join(' '), "a.1 c a.1");
    settings.random = true;
    QStringList names = NamesShown(settings, 40);
    names.removeDuplicates();
    EXPECT_THAT(names, testing::UnorderedElementsAre("a.1", "c"));
}

TEST(SaverSlides, PicturesShrinkAndRiseForTheirCaptions)
{
    TestLibrary library;
    const QString album = library.AddAlbum("Trip");
    library.AddPicture(album, JpegPicture({600, 600}), {.name = "Name", .description = "Notes"});
    library.AddPicture(album, JpegPicture({100, 50}), {.description = "Notes"});
    const auto plain =
        MakeSlideSource({.showName = false, .showNotes = false, .currentDatabase = library.Path()});
    EXPECT_EQ(kStage.PictureRect(plain->Next(kStage).value()), QRect(50, 0, 300, 300));

    const auto source = MakeSlideSource({.currentDatabase = library.Path()});
    const SaverSlide large = source->Next(kStage).value();
    EXPECT_EQ(large.image.size(), QSize(238, 238));
    EXPECT_EQ(kStage.PictureRect(large), QRect(81, 0, 238, 238));
    const SaverSlide small = source->Next(kStage).value();
    EXPECT_EQ(kStage.PictureRect(small), QRect(150, 125, 100, 50));

    QImage screen(kStage.size, QImage::Format_RGB32);
    QPainter painter(&screen);
    kStage.Paint(painter, small);
    QImage blackLine(400, 20, QImage::Format_RGB32);
    blackLine.fill(Qt::black);
    EXPECT_NE(screen.copy(0, 177, 400, 20), blackLine) << "without a name, the notes take its line";
    EXPECT_EQ(screen.copy(0, 197, 400, 20), blackLine);
}

TEST(SaverDialog, StartsFromTheLibrarysDatabaseAndStoresTheChoices)
{
    TestLibrary library;
    library.AddDeletedPicturesAlbum();
    library.AddAlbum("Trip");
    const QString pets = library.AddAlbum("Pets");
    CFieldNameSet(library.Database()).SetFieldName(pets, GetDBFieldName(DataFieldId::Description), "Breed");
    AddRecentLibrary(library.Path());
    Profile().WriteString("Settings", "CurrentDB", HomePath("deleted.mdb"));

    SaverSettingsDialog dialog;
    auto& albums = Child<QComboBox>(dialog, "album");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "allAlbums").isChecked());
    EXPECT_EQ(Child<QSpinBox>(dialog, "seconds").value(), 10);
    EXPECT_EQ(albums.count(), 2);
    EXPECT_FALSE(albums.isEnabled());

    albums.setCurrentText("Pets");
    Child<QRadioButton>(dialog, "oneAlbum").click();
    EXPECT_EQ(Child<QCheckBox>(dialog, "showNotes").text(), "&Display Breed");
    Child<QRadioButton>(dialog, "random").click();
    Child<QSpinBox>(dialog, "seconds").setValue(3);
    Press(dialog);
    const auto stored = [](const char* name) { return Profile().GetString("Settings", name); };
    EXPECT_EQ(stored("Album"), pets);
    EXPECT_EQ(stored("Interval"), "3000");
    EXPECT_EQ(stored("Random"), "1");
    EXPECT_EQ(stored("CurrentDB"), library.Path());

    SaverSettingsDialog again;
    EXPECT_TRUE(Child<QRadioButton>(again, "oneAlbum").isChecked());
    EXPECT_EQ(Child<QComboBox>(again, "album").currentText(), "Pets");
    Child<QRadioButton>(again, "allAlbums").click();
    Press(again);
    EXPECT_EQ(stored("Album"), "");
}

TEST(SaverDialog, KeepsItsDatabaseWhenAnotherFailsAndFallsBackToAFolderWithoutAlbums)
{
    TestLibrary library;
    library.AddAlbum("Trip");
    const TestLibrary empty(HomePath("Empty.mdb"));
    for (const QString& path : {empty.Path(), WriteFile(HomePath("notes.mdb"), "my notes"), library.Path()})
        AddRecentLibrary(path);

    SaverSettingsDialog dialog;
    const auto select = [&](int row) {
        ExpectDialog([row](QDialog& chooser) {
            Child<QListWidget>(chooser, "databases").setCurrentRow(row);
            Press(chooser);
        });
        Child<QPushButton>(dialog, "select").click();
    };
    select(1);
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(Child<QLineEdit>(dialog, "database").text(), library.Path());
    EXPECT_EQ(Child<QComboBox>(dialog, "album").currentText(), "Trip");

    select(2);
    EXPECT_FALSE(Child<QRadioButton>(dialog, "allAlbums").isEnabled());
    Press(dialog);
    const SaverSettings settings = SaverSettings::Load();
    EXPECT_FALSE(settings.fromDatabase);
    EXPECT_FALSE(settings.showNotes);
    EXPECT_EQ(settings.currentDatabase, empty.Path());
    EXPECT_EQ(GetRecentLibraryList().mid(0, 3),
              QStringList({library.Path(), HomePath("notes.mdb"), empty.Path()}))
        << "the library program's own list is left alone";
}

TEST(SaverDialog, TheListShowsControlCharactersAsSymbols)
{
    const TestLibrary library;
    AddRecentLibrary(library.Path());
    AddRecentLibrary(HomePath("a\nb.mdb"));
    SaverSettingsDialog dialog;
    ExpectDialog([](QDialog& chooser) {
        EXPECT_EQ(Child<QListWidget>(chooser, "databases").item(1)->text(), HomePath(u"a\\nb.mdb"_s));
        chooser.reject();
    });
    Child<QPushButton>(dialog, "select").click();
}

TEST(SaverDialog, AChoiceOfDatabaseIsItsOwnAndCancelWritesNothing)
{
    const TestLibrary library;
    const TestLibrary other(HomePath("Other.mdb"));
    AddRecentLibrary(other.Path());
    AddRecentLibrary(library.Path());
    const QStringList before = GetRecentLibraryList();

    SaverSettingsDialog dialog;
    const auto select = [&](int row, const QString& expectedFirst) {
        ExpectDialog([=](QDialog& chooser) {
            auto& list = Child<QListWidget>(chooser, "databases");
            EXPECT_EQ(list.item(0)->text(), expectedFirst);
            list.setCurrentRow(row);
            Press(chooser);
        });
        Child<QPushButton>(dialog, "select").click();
    };
    select(1, library.Path());
    EXPECT_EQ(Child<QLineEdit>(dialog, "database").text(), other.Path());

    select(0, other.Path()); // the dialog's own list has the choice on top
    dialog.reject();

    EXPECT_EQ(GetRecentLibraryList(), before);
    EXPECT_EQ(SaverSettings::Load().currentDatabase, "");
}

} // namespace
} // namespace tessaly
