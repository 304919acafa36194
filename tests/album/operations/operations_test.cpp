#include "album/operations/delete_pictures.h"
#include "album/operations/edit_picture.h"
#include "album/operations/load_files.h"
#include "album/operations/picture_editors.h"
#include "album/operations/share_pictures.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

namespace tessaly {
namespace {

using namespace testkit;
using testing::HasSubstr;

class Operations : public OpenAlbum {
protected:
    Operations() { UseSessionBus(); }

    ~Operations() override
    {
        for (const auto& [name, value] : m_environment)
            qputenv(name, value);
    }

    void SetVariable(const char* name, const QString& value)
    {
        m_environment.try_emplace(name, qgetenv(name));
        qputenv(name, value.toUtf8());
    }

    /// Puts a shell script in the place of a desktop tool.
    void FakeProgram(const QString& name, const QByteArray& script)
    {
        QFile::setPermissions(WriteFile(HomePath("bin/" + name), "#!/bin/sh\n" + script),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetVariable("PATH", HomePath("bin:") + qgetenv("PATH"));
    }

    void Select(const QString& letters) { m_doc.Selection().Select(Ids(letters), Others::Deselect); }

    QImage Pixels(const QString& picId, BlobKind kind = BlobKind::Picture) const
    {
        CPicture picture = m_doc.LoadPicture(picId, kind).value_or(CPicture());
        picture.Decompress();
        return picture.ToImage();
    }

    static void ExpectDeleteDialog(const QString& text, const char* choice,
                                   QDialogButtonBox::StandardButton button)
    {
        ExpectDialog([=](QDialog& dialog) {
            EXPECT_EQ(Child<QLabel>(dialog, "text").text(), text);
            Child<QAbstractButton>(dialog, choice).click();
            Press(dialog, button);
        });
    }

    static void ExpectFileDialog(const QString& typed, QDialogButtonBox::StandardButton button,
                                 const char* box = nullptr)
    {
        ExpectDialog([=](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory(HomePath());
            Child<QLineEdit>(dialog, "fileNameEdit").setText(typed);
            if (box)
                Child<QAbstractButton>(dialog, box).click();
            Press(dialog, button);
        });
    }

private:
    std::map<const char*, QByteArray> m_environment;
};

TEST_F(Operations, LoadsFilesInOrderAndReportsThoseThatItCannotRead)
{
    LoadWith("xy");
    const QString first = WritePhoto(HomePath("a.jpg"), {1600, 1200});
    const QString gif = HomePath("refused.gif");
    ASSERT_TRUE(CPicture(PhotoBitmap({8, 8})).SaveFile(gif, imaging::Format::Gif, 8));
    const QString text = WriteFile(HomePath("text\n.jpg"), "no picture"); // each path is one line
    const QString longName(60, 'c');

    const QStringList added = LoadFiles(
        m_doc, {first, gif, WritePhoto(HomePath("b.png")), text, WritePhoto(HomePath(longName + ".bmp"))}, {},
        Id('y'));
    EXPECT_EQ(Order(), "xab" + longName.left(50) + "y");
    EXPECT_EQ(m_doc.Selection().SelectedIds(), added);
    EXPECT_EQ(TakeMessages(),
              "Error reading image file " + gif + "\nError reading image file " + HomePath("text\\n.jpg"));

    const CPicInfo info = m_doc.GetPicInfo(Id('a')).value();
    EXPECT_EQ(info.source, first);
    EXPECT_EQ(info.sourceType, SourceType::File);
    EXPECT_EQ(info.dateModified, QFileInfo(first).lastModified());
    EXPECT_EQ(m_doc.LoadPicture(Id('a'))->GetLinkedFile().value().path, first);
    EXPECT_EQ(Pixels(Id('a'), BlobKind::Thumbnail).height(), 143);

    StopNextProgressDialog();
    EXPECT_TRUE(LoadFiles(m_doc, {first}, {}).isEmpty());
}

TEST_F(Operations, TheLoadDialogRemembersItsChoices)
{
    LoadWith("");
    const QString photo = WritePhoto(HomePath("a.jpg"), {320, 240});
    ExpectFileDialog("a.jpg", QDialogButtonBox::Open, "storeCopy");
    LoadPicturesFromFiles(m_doc, nullptr);

    ASSERT_EQ(Order(), "a");
    EXPECT_EQ(m_doc.LoadPicture(Id('a'))->Data(), ReadFile(photo));
    EXPECT_TRUE(m_doc.LoadPicture(Id('a'), BlobKind::Thumbnail));
    EXPECT_EQ(Profile().FindInt("LoadFromFile", "StoreInDB"), 1);
}

TEST_F(Operations, DeletingAsksAndFollowsTheAnswer)
{
    LoadWith("abc");
    const QString photo = WritePhoto(HomePath("d.jpg"));
    ImportFile(m_doc, photo, {});
    Select("ab");
    ExpectDeleteDialog("You are about to delete 2 pictures from this album.", "deleteFiles",
                       QDialogButtonBox::No);
    DeleteSelection(m_doc, nullptr);
    EXPECT_EQ(Order(), "abcd");
    ExpectDeleteDialog("You are about to delete 2 pictures from this album.", "deletePictures",
                       QDialogButtonBox::Yes);
    DeleteSelection(m_doc, nullptr);
    ExpectDeleteDialog("You are about to delete all the pictures from this album.", "moveToDeleted",
                       QDialogButtonBox::Yes);
    DeleteAll(m_doc, nullptr);
    EXPECT_EQ(Order(), "");

    Load("000");
    Select("c");
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        EXPECT_EQ(Order(), "cd");
        ExpectMessageBox("Are you sure you want to delete this picture from the database?", answer);
        DeleteSelection(m_doc, nullptr);
    }
    ExpectDeleteDialog("The picture being deleted is stored in a separate file.", "deleteFile",
                       QDialogButtonBox::Yes);
    DeleteSelection(m_doc, nullptr);
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_EQ(m_library.Sql("select count(*) from KV_BLOB"), "0");
}

TEST_F(Operations, AReadOnlyAlbumRefusesEveryChange)
{
    LoadWith("a");
    CAlbumRecord album = m_doc.Album();
    album.readOnly = true;
    ASSERT_TRUE(m_doc.WriteAlbumRecord(album));
    const QString before = m_library.Sql(".dump");

    const std::function<void()> commands[]{
        [&] { LoadPicturesFromFiles(m_doc, nullptr); }, [&] { DeleteSelection(m_doc, nullptr); },
        [&] { DeleteAll(m_doc, nullptr); }, [&] { RotateSelection(m_doc, Turn::Clockwise); }};
    for (const auto& command : commands) {
        command();
        EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    }
    EXPECT_EQ(m_library.Sql(".dump"), before);
}

TEST_F(Operations, RotatesStoredPicturesInTheirOwnForm)
{
    const imaging::Bitmap photo = PhotoBitmap({64, 48});
    m_library.AddPicture(m_albumId, PictureOfBytes(PngBytes(photo)), {.name = "p"});
    m_library.AddPicture(m_albumId, CPicture(photo), {.name = "d"});
    LoadWith("j");
    m_doc.Selection().SelectAll();
    RotateSelection(m_doc, Turn::CounterClockwise);

    EXPECT_EQ(TakeMessages(), "");
    for (const QString& picId : Ids("pd"))
        EXPECT_TRUE(PixelsMatch(Pixels(picId), photo.Image().transformed(QTransform().rotate(-90))));
    EXPECT_TRUE(m_doc.LoadPicture(Id('p'))->Data().startsWith("\x89PNG"));
    EXPECT_FALSE(m_doc.LoadPicture(Id('p'), BlobKind::Thumbnail));
    EXPECT_EQ(QImage::fromData(m_doc.LoadPicture(Id('j'))->Data(), "jpeg").size(), QSize(48, 64));
    EXPECT_EQ(Pixels(Id('j'), BlobKind::Thumbnail).size(), QSize(48, 64));
    EXPECT_TRUE(m_doc.GetPicInfo(Id('j'))->dateModified.isValid());
}

TEST_F(Operations, RotatesALinkedFileOnceKeepingItsFormatAndMetadata)
{
    LoadWith("");
    const QString original = WritePhoto(HomePath("photo.jpg"));
    testkit::Run("exiftool", {"-q", "-overwrite_original", "-Artist=Ada", original});
    const QImage before(original);
    const QString misnamed = HomePath("photo.png");
    QFile::rename(original, misnamed);
    QFile reader(misnamed);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = ReadFile(misnamed);

    const QStringList picIds = LoadFiles(m_doc, {misnamed, misnamed}, {});
    RotateSelection(m_doc, Turn::Clockwise);

    EXPECT_EQ(reader.readAll(), oldBytes) << "written in place";
    EXPECT_TRUE(PixelsMatch(QImage::fromData(ReadFile(misnamed), "jpeg"),
                            before.transformed(QTransform().rotate(90)), 16));
    EXPECT_EQ(testkit::Run("exiftool", {"-s3", "-Artist", misnamed}), "Ada\n");
    for (const QString& picId : picIds)
        EXPECT_EQ(Pixels(picId, BlobKind::Thumbnail).size(), QSize(48, 64));
}

TEST_F(Operations, TurningAJpegLosesNothingWhateverItsOrientation)
{
    const auto shown = [](const QString& path) {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        return reader.read();
    };
    LoadWith("");
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString path = WritePhoto(HomePath("photo.jpg"));
        testkit::Run("exiftool", {"-q", "-overwrite_original", "-IPTC:Keywords=kept",
                                  "-Orientation#=" + QString::number(orientation), path});
        const QImage before = shown(path);
        LoadFiles(m_doc, {path}, {});
        RotateSelection(m_doc, Turn::CounterClockwise);
        EXPECT_TRUE(PixelsMatch(shown(path), before.transformed(QTransform().rotate(-90)), 6));

        const QImage turned = shown(path);
        for (int turn = 0; turn < 4; ++turn)
            RotateSelection(m_doc, Turn::Clockwise);
        EXPECT_TRUE(PixelsMatch(shown(path), turned));
        EXPECT_EQ(testkit::Run("exiftool", {"-s3", "-Keywords", path}), "kept\n");
    }

    // Partial blocks at the edges are encoded anew, not cut off.
    const QString odd = WritePhoto(HomePath("odd.jpg"), {61, 43});
    const QImage before(odd);
    LoadFiles(m_doc, {odd}, {});
    RotateSelection(m_doc, Turn::Clockwise);
    EXPECT_TRUE(PixelsMatch(QImage(odd), before.transformed(QTransform().rotate(90)), 16));
}

TEST_F(Operations, AFileOfSeveralPagesIsNotRotated)
{
    LoadWith("");
    const QString page = WritePhoto(HomePath("page.png"));
    const QString path = HomePath("pages.tif");
    testkit::Run("convert", {page, page, "-compress", "none", path});
    const QByteArray before = ReadFile(path);
    ASSERT_EQ(LoadFiles(m_doc, {path}, {}).size(), 1);

    RotateSelection(m_doc, Turn::Clockwise);
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("further pages"));
    EXPECT_EQ(ReadFile(path), before);
}

TEST_F(Operations, AFailedRotationChangesNothingAndStops)
{
    LoadWith("ab");
    m_library.Sql(
        "create trigger refuse before insert on KV_PICINFO begin select raise(abort, 'full'); end;"
        "create trigger refuse2 before update on KV_PICINFO begin select raise(abort, 'full'); end");
    const QString before = m_library.Sql(".dump");
    Select("ab");
    RotateSelection(m_doc, Turn::Clockwise);
    EXPECT_EQ(TakeMessages().count("full"), 1);
    EXPECT_EQ(m_library.Sql(".dump"), before);
}

TEST_F(Operations, SavesToAFile)
{
    const QString broken = m_library.AddPicture(m_albumId, PictureOfBytes("junk"));
    LoadWith("a");
    ExpectFileDialog("out.jpg", QDialogButtonBox::Save);
    EXPECT_TRUE(SaveToFile(m_doc, Id('a'), nullptr));
    EXPECT_TRUE(ColorsMatch(QImage(HomePath("out.jpg"), "jpeg").pixelColor(63, 47), Qt::red, 8));

    EXPECT_FALSE(SaveToFile(m_doc, broken, nullptr));
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Failed to open the picture"));
}

TEST_F(Operations, MailsLinkedAndStoredPictures)
{
    const QString photo = WritePhoto(HomePath("a.png"));
    m_library.AddLinkedPicture(m_albumId, photo);
    m_library.AddPicture(m_albumId, CPicture(PhotoBitmap({8, 6})), {.name = "b", .description = "Beach"});
    LoadWith("");
    FakeProgram("xdg-email", "printf '%s|' \"$@\" > ~/part; mv ~/part ~/mail");

    ASSERT_TRUE(SendPictures(m_doc, Ids("ab")));
    ASSERT_TRUE(WaitUntil([] { return QFile::exists(HomePath("mail")); }));
    const QStringList arguments = QString(ReadFile(HomePath("mail"))).split('|');
    EXPECT_EQ(arguments.mid(1, 7), (QStringList{"--subject", "a", "--body", " \na\n\n \nb\nBeach\n",
                                                "--attach", photo, "--attach"}));
    EXPECT_TRUE(arguments.value(8).endsWith("/b.bmp"));
    EXPECT_EQ(QImage(arguments.value(8), "bmp").size(), QSize(8, 6));
}

TEST_F(Operations, SetsTheWallpaperOrSaysThatItCouldNot)
{
    LoadWith("a");
    FakeProgram("gsettings", "echo \"$@\" > ~/setting");
    EXPECT_TRUE(SetAsWallpaper(m_doc, Id('a')));
    EXPECT_EQ(QImage(HomePath(".local/share/Tessaly Wallpaper.bmp"), "bmp").size(), QSize(64, 48));
    EXPECT_EQ(QString(ReadFile(HomePath("setting"))),
              "set org.gnome.desktop.background picture-uri \"file://" +
                  HomePath(".local/share/Tessaly%20Wallpaper.bmp\"\n"));

    FakeProgram("gsettings", "exit 1");
    EXPECT_FALSE(SetAsWallpaper(m_doc, Id('a')));
    EXPECT_EQ(TakeMessages(), "Failed to set the wallpaper.");
}

class Editors : public Operations {
protected:
    Editors()
    {
        LoadWith("ab");
        SetVariable("TESSALY_INSTALL_FOLDER", HomePath()); // no real editor there
        MachineSettings().WriteString("Servers", "Picture", ToolPath("tests_album_operations_editor"));
    }

    static QString Log()
    {
        return QFile::exists(HomePath("editor.log")) ? ReadFile(HomePath("editor.log")) : "";
    }

    PictureEditors m_editors{m_doc, "first"};
};

TEST_F(Editors, OneEditorShowsAPictureUntilItLeavesTheAlbum)
{
    const QString picId = Id('a');
    EXPECT_TRUE(m_editors.OpenInEditor(picId) && m_editors.OpenInEditor(picId));
    PictureEditors others(m_doc, "second");
    EXPECT_TRUE(others.OpenInEditor(picId));
    EXPECT_FALSE(m_editors.IsEditorShowing(Id('b')));

    Load(m_albumId);
    EXPECT_TRUE(m_editors.IsEditorShowing(picId) && m_editors.IsEditorShowing(picId));
    EXPECT_EQ(
        Log(),
        QString("Controller first\nLoad %1 %2 0\nActivate\nController first\nActivate\nController second\n")
            .arg(m_library.Path(), picId));

    m_doc.RemovePictures({picId}, Disposal::MoveToDeleted);
    EXPECT_TRUE(
        WaitUntil([&] { return Log().endsWith("Close\n") && !FindRunningObject(m_library.Path(), picId); }));
}

TEST_F(Editors, AnEditorIsTheSameOnlyForTheSameLibraryFile)
{
    const QString picId = Id('a');
    ASSERT_TRUE(m_editors.OpenInEditor(picId));
    const QFileInfo library(m_library.Path());
    const QString link = HomePath("link.mdb");
    ASSERT_TRUE(QFile::link(library.filePath(), link));
    EXPECT_TRUE(FindRunningObject(library.path() + "/./" + library.fileName(), picId));
    EXPECT_TRUE(FindRunningObject(link, picId));

    // A copy of the library holds the same ids: its picture gets an editor of its own.
    const QString copy = HomePath("Copy.mdb");
    m_library.Sql(QString("vacuum into '%1'").arg(copy));
    EXPECT_FALSE(FindRunningObject(copy, picId));
    CAlbumDoc copied;
    ASSERT_TRUE(copied.OpenDatabase(copy) && copied.LoadAlbum(m_albumId));
    PictureEditors copiedEditors(copied, "copy");
    EXPECT_TRUE(copiedEditors.OpenInEditor(picId));
    EXPECT_TRUE(Log().endsWith(QString("Controller copy\nLoad %1 %2 0\n").arg(copy, picId)));
    EXPECT_TRUE(FindRunningObject(copy, picId) && FindRunningObject(m_library.Path(), picId));
    EXPECT_NE(FindRunningObject(copy, picId)->BusName(),
              FindRunningObject(m_library.Path(), picId)->BusName());
}

TEST_F(Editors, AnEditorBusyAMomentIsAskedAgain)
{
    WriteFile(HomePath("busy"), {});
    QTimer::singleShot(1000, [] { QFile::remove(HomePath("busy")); });
    EXPECT_TRUE(m_editors.OpenInEditor(Id('a')));
    EXPECT_TRUE(Log().startsWith("Controller first\nBusy\nBusy\n"));
    EXPECT_TRUE(Log().endsWith(QString("Load %1 %2 0\n").arg(m_library.Path(), Id('a'))));
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(Editors, FailuresAreReported)
{
    WriteFile(HomePath("refuse"), {});
    EXPECT_FALSE(m_editors.OpenInEditor(Id('a')));
    EXPECT_EQ(TakeMessages(), "Failed to open the picture");
    EXPECT_TRUE(WaitUntil([] { return Log().endsWith("Close\n"); }));

    MachineSettings().RemoveValue("Servers", "Picture");
    EXPECT_FALSE(m_editors.OpenInEditor(Id('b')));
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("The program is not installed."));
}

} // namespace
} // namespace tessaly
