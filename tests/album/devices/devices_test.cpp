#include "album/app/album_app.h"
#include "album/app/main_frame.h"
#include "album/devices/camera_transfer.h"
#include "album/devices/scanning.h"
#include "album/operations/outside_editors.h"
#include "platform/imaging/codec.h"
#include "platform/scanner/scanner.h"
#include "resources/menus/album.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "shared/support/unique_files.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QAbstractButton>
#include <QStandardPaths>

#include <filesystem>

static bool s_scannerWasUsed = false;

/// SANE's test driver loses its buffer when it cancels its reading thread, and is unloaded before a
/// suppression could name it. So the tests that use it, and only those, go without the leak check.
extern "C" Q_DECL_EXPORT int
__lsan_is_turned_off() // NOLINT(bugprone-reserved-identifier): the sanitizer's name
{
    return s_scannerWasUsed;
}

namespace tessaly {
namespace {

using namespace testkit;
using testing::HasSubstr;
using testing::Not;

const QString kScanner = "Noname frontend-tester";
const QByteArray kFeeder = "scan-source \"Automatic Document Feeder\"\n";

/// SANE's test driver, and no other, with a page of 10 by 20 millimetres at 127 dots an inch.
void PlugInScanner(const QByteArray& settings = {})
{
    s_scannerWasUsed = true;
    const QDir folder(qEnvironmentVariable("SANE_CONFIG_DIR"));
    WriteFile(folder.filePath("dll.conf"), "test\n");
    WriteFile(folder.filePath("test.conf"),
              "number_of_devices 2\nresolution 127.0\nbr_x 10.0\nbr_y 20.0\n" + settings);
}

class Devices : public OpenAlbum {
protected:
    Devices()
    {
        UseSessionBus();
        Load(m_albumId);
    }

    ~Devices() override { QDir(qEnvironmentVariable("SANE_CONFIG_DIR")).removeRecursively(); }

    static void InstallCamera()
    {
        MachineSettings().WriteString("Servers", "Camera", ToolPath("tests_album_devices_camera"));
    }

    Result FromCamera(const CPicLoadOptions& options, short port = 2)
    {
        return LoadFromCameraNow(m_doc, m_driver, {port, 1}, options);
    }

    QStringList PicIds() const
    {
        return m_library.Sql("select PICID from KV_PICINFO order by rowid").split('\n', Qt::SkipEmptyParts);
    }

    CPicInfo Info(int index) const { return m_doc.GetPicInfo(PicIds().value(index)).value(); }
    static QStringList AlbumFiles() { return QDir(CreateAlbumFolder("Trip").path).entryList(QDir::Files); }

    CCameraDriver m_driver;
};

TEST_F(Devices, EveryKindOfScanBecomesOneColourPage)
{
    for (const QByteArray kind : {"mode Gray\ndepth 1\n", "mode Gray\ndepth 16\n", "mode Color\ndepth 8\n",
                                  "mode Color\ndepth 8\nthree-pass true\n"}) {
        for (const QByteArray color : {"white", "black"}) {
            SCOPED_TRACE((kind + color).toStdString());
            PlugInScanner(kind + "test-picture \"Solid " + color + "\"\n");
            scanner::Acquisition acquisition(kScanner);
            EXPECT_TRUE(
                PixelsMatch(acquisition.NextPage(), SolidBitmap({50, 100}, QColor(QString(color))).Image()));
            EXPECT_TRUE(acquisition.NextPage().isNull());
        }
    }
}

TEST_F(Devices, FeederPagesAreNumbered)
{
    PlugInScanner(kFeeder);
    EXPECT_EQ(AcquireFromTwain(m_doc, {.source = kScanner}), S_OK);
    EXPECT_EQ(TakeMessages(), "10 pictures have been added to the album.");
    EXPECT_EQ(Info(0).name, "Picture 1");
    EXPECT_EQ(Info(9).name, "Picture 10");
    EXPECT_EQ(Info(9).source, kScanner);
    EXPECT_EQ(static_cast<int>(Info(9).sourceType), 5);
    EXPECT_THAT(AlbumFiles(), testing::IsEmpty());
}

TEST_F(Devices, StopKeepsThePagesScannedSoFar)
{
    PlugInScanner(kFeeder);
    QObject::connect(&m_doc, &CAlbumDoc::ShowPicture, [&] {
        EXPECT_EQ(AcquireFromTwain(m_doc, {.source = kScanner}), MakeResult(0x800400AA));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<CDlgProgress*>(window); progress && PicIds().size() == 3)
                progress->reject();
        }
    });
    EXPECT_EQ(AcquireFromTwain(m_doc, {.keepAsFiles = true, .source = kScanner}), E_CANCELLED);
    EXPECT_EQ(TakeMessages(), "3 pictures have been added to the album.");
    EXPECT_EQ(AlbumFiles().size(), 3);
}

TEST_F(Devices, AFailedScanIsReportedAndLeavesTheAlbumFree)
{
    PlugInScanner("read-status-code \"SANE_STATUS_JAMMED\"\n");
    const QString folder = QDir::cleanPath(CreateAlbumFolder("Trip").path);
    for (const auto& [source, reason] :
         {std::pair(kScanner, "jammed"),
          std::pair(QString("test:0"), "The device \"test:0\" was not found.")}) {
        EXPECT_EQ(AcquireFromTwain(m_doc, {.keepAsFiles = true, .source = source}), E_FAIL);
        EXPECT_THAT(TakeMessages().toStdString(),
                    AllOf(HasSubstr("Error while loading picture from TWAIN device"), HasSubstr(reason)));
    }
    ASSERT_TRUE(QDir().rmdir(folder));
    WriteFile(folder, "in the way");
    EXPECT_TRUE(Failed(AcquireFromTwain(m_doc, {.keepAsFiles = true, .source = kScanner})));
    EXPECT_EQ(TakeMessages(), "Failed to create the directory for the picture files.");
    EXPECT_FALSE(m_doc.IsBusy());
    EXPECT_EQ(m_doc.Pictures().Count(), 0);
}

TEST_F(Devices, TheMenusLeadToScannersAndCameras)
{
    PlugInScanner();
    InstallCamera();
    WritePhoto(HomePath("camera/a.jpg"));
    CAlbumApp app;
    ASSERT_EQ(app.LoadAlbum(m_library.Path(), m_albumId, false), S_OK);
    CommandSet& commands = app.Frame()->Commands();
    const auto entry = [](QMenu* menu, const QString& text) -> QAction* {
        emit menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text() == text && action->isVisible() && action->isEnabled())
                return action;
        }
        return nullptr;
    };
    const auto choose = [&](QAction* action, qsizetype total) {
        ASSERT_TRUE(action);
        ExpectDialog([](QDialog& dialog) { Press(dialog); });
        action->trigger();
        ASSERT_TRUE(WaitUntil([&] { return PicIds().size() == total; }));
        EXPECT_EQ(TakeMessages(), "1 pictures have been added to the album.");
    };

    QMenu* scanners = commands.Menu(menus::album::ScannersMenu);
    EXPECT_FALSE(entry(scanners, kScanner));
    ASSERT_TRUE(WaitUntil([&] { return entry(scanners, kScanner + " (test:1)"); }));
    choose(entry(scanners, kScanner), 1);
    EXPECT_EQ(QFileInfo(AlbumFiles().value(0)).completeBaseName(), "Picture 1");
    EXPECT_EQ(Profile().GetInt("LoadFromTwain", "StoreThumbs", 0), 1);

    QAction* camera = entry(commands.Menu(menus::album::LoadPicturesMenu), "Point && Shoot");
    ASSERT_TRUE(camera);
    choose(entry(camera->menu(), "on port COM2"), 2);
    EXPECT_EQ(Info(1).source, "Point & Shoot");
    EXPECT_EQ(Info(1).dateCreated, QDateTime({2000, 1, 1}, {12, 0}));
}

TEST_F(Devices, ACameraThatCannotDeliverSaysWhy)
{
    InstallCamera();
    EXPECT_TRUE(Failed(FromCamera({}, 1)));
    EXPECT_EQ(TakeMessages(), "Unable to connect to the digital camera");
    FromCamera({});
    EXPECT_EQ(TakeMessages(), "There are no pictures in the camera.");
    EXPECT_EQ(ReadFile(HomePath("camera.log")), "closed\n");

    const QByteArray photo = ReadFile(WritePhoto(HomePath("camera/a.jpg")));
    WriteFile(HomePath("camera/fatal"), "x");
    EXPECT_TRUE(Failed(FromCamera({.keepAsFiles = true})));
    // The failure alone is told; the picture that came before it stays.
    EXPECT_THAT(TakeMessages().toStdString(),
                AllOf(HasSubstr("digital camera"), Not(HasSubstr("have been added"))));
    EXPECT_EQ(m_doc.Pictures().Count(), 1);
    EXPECT_EQ(AlbumFiles(), QStringList{"Picture 1.jpg"});
    EXPECT_EQ(ReadFile(CreateAlbumFolder("Trip").path + "Picture 1.jpg"), photo);
    EXPECT_FALSE(m_doc.IsBusy());

    MachineSettings().RemoveSection("Servers");
    EXPECT_THAT(m_driver.CameraNames(), testing::IsEmpty());
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(Devices, AFailedPictureIsReportedByItsReasonAlone)
{
    InstallCamera();
    WritePhoto(HomePath("camera/a.jpg"));
    const QByteArray photo = JpegBytes(PhotoBitmap({400, 300}));
    WriteFile(HomePath("camera/b.jpg"), photo.first(photo.size() / 2));
    for (const bool keepAsFiles : {true, false}) {
        EXPECT_EQ(FromCamera({.keepAsFiles = keepAsFiles}), E_FAIL);
        const QString messages = TakeMessages();
        EXPECT_TRUE(messages.startsWith("Error reading image file Picture 2")) << messages.toStdString();
        EXPECT_THAT(messages.toStdString(),
                    AllOf(Not(HasSubstr("camera")), Not(HasSubstr("have been added"))));
    }
    EXPECT_EQ(m_doc.Pictures().Count(), 2);
    EXPECT_EQ(AlbumFiles(), QStringList{"Picture 1.jpg"});

    // The album's folder goes away after the first picture: the next file cannot be made.
    const QString folder = QDir::cleanPath(CreateAlbumFolder("Trip").path);
    QObject::connect(&m_doc, &CAlbumDoc::ShowPicture, [&] { QDir().rename(folder, folder + " moved"); });
    EXPECT_TRUE(Failed(FromCamera({.keepAsFiles = true})));
    EXPECT_EQ(TakeMessages(), "Failed to create the picture file " + folder + "/Picture 3.jpg");
    EXPECT_EQ(m_doc.Pictures().Count(), 3);
}

// Kept as files, the pictures take the extensions of their names in the camera, as written there, when these
// are a few letters and digits; else the extensions of their formats.
TEST_F(Devices, KeptPicturesTakeTheCamerasExtensionsAndTheFirstIsSelectedAlone)
{
    InstallCamera();
    QDir::home().mkpath("camera");
    for (const QString& name :
         QStringList{"A.JPG", "b", "c.jpeg", "d.j g", "e.jpg\n", "f.abcdefghi", "g." + QString(200, 'a')})
        WriteFile(HomePath("camera/" + name), JpegBytes(PhotoBitmap({64, 48})));
    EXPECT_EQ(FromCamera({.keepAsFiles = true}), S_OK);
    EXPECT_EQ(TakeMessages(), "7 pictures have been added to the album.");
    EXPECT_EQ(AlbumFiles(), QStringList({"Picture 1.JPG", "Picture 2.jpg", "Picture 3.jpeg", "Picture 4.jpg",
                                         "Picture 5.jpg", "Picture 6.jpg", "Picture 7.jpg"}));
    EXPECT_EQ(m_doc.Selection().SelectedIds(), QStringList{PicIds().value(0)});
}

// A camera program that doesn't tell the pictures' names still gives every picture, in a file of its format.
TEST_F(Devices, ACameraThatDoesNotNameItsPicturesGivesThemAll)
{
    InstallCamera();
    WriteFile(HomePath("nameless"), "");
    WritePhoto(HomePath("camera/a.jpg"));
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(HomePath("camera/b.png")));
    for (const bool keepAsFiles : {true, false}) {
        EXPECT_EQ(FromCamera({.keepAsFiles = keepAsFiles}), S_OK);
        EXPECT_EQ(TakeMessages(), "2 pictures have been added to the album.");
    }
    EXPECT_EQ(AlbumFiles(), QStringList({"Picture 1.jpg", "Picture 2.png"}));
    EXPECT_EQ(m_doc.Pictures().Count(), 4);
}

// A number that a file of the album's folder takes, with any extension in any case, is not used again: no two
// files differ by case alone, and no two pictures of the folder share a name.
TEST_F(Devices, ASecondTransferNumbersOnPastEveryName)
{
    InstallCamera();
    QDir::home().mkpath("camera");
    WriteFile(HomePath("camera/a.jpg"), JpegBytes(PhotoBitmap({64, 48})));
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(HomePath("camera/b.png")));
    EXPECT_EQ(FromCamera({.keepAsFiles = true}), S_OK);
    QFile::rename(HomePath("camera/a.jpg"), HomePath("camera/a.JPG"));
    QFile::rename(HomePath("camera/b.png"), HomePath("camera/b.JPG"));
    EXPECT_EQ(FromCamera({.keepAsFiles = true}), S_OK);
    TakeMessages();
    EXPECT_EQ(AlbumFiles(),
              QStringList({"Picture 1.jpg", "Picture 2.png", "Picture 3.JPG", "Picture 4.JPG"}));
    QStringList names;
    for (int index = 0; index < 4; ++index)
        names << Info(index).name;
    EXPECT_EQ(names, QStringList({"Picture 1", "Picture 2", "Picture 3", "Picture 4"}));
}

// What the camera delivers that is no picture is told by its reason, and ends the transfer; the pictures
// before it stay.
TEST_F(Devices, WhatIsNoPictureIsReportedByItsReason)
{
    InstallCamera();
    WritePhoto(HomePath("camera/a.jpg"));
    WriteFile(HomePath("camera/b.jpg"), "no picture");
    WritePhoto(HomePath("camera/c.jpg"));
    for (const bool keepAsFiles : {true, false}) {
        EXPECT_EQ(FromCamera({.keepAsFiles = keepAsFiles}), E_FAIL);
        EXPECT_EQ(TakeMessages(), "Error reading image file Picture 2\n\nUnknown image file format");
    }
    EXPECT_EQ(m_doc.Pictures().Count(), 2);
    EXPECT_EQ(AlbumFiles(), QStringList{"Picture 1.jpg"});
}

// A camera's photo starts with its Exif data; kept as a file, it is a JPEG file still.
TEST_F(Devices, ACamerasPhotoIsKeptAsAJpegFile)
{
    InstallCamera();
    const QByteArray photo =
        imaging::Encode(PhotoBitmap({64, 48}), {.format = imaging::Format::ExifJpeg420, .factor = 10});
    ASSERT_EQ(imaging::ReadFileInfo(photo).format, imaging::Format::ExifJpeg420);
    QDir().mkpath(HomePath("camera"));
    WriteFile(HomePath("camera/a.jpg"), photo);
    EXPECT_EQ(FromCamera({.keepAsFiles = true}), S_OK);
    EXPECT_EQ(TakeMessages(), "1 pictures have been added to the album.");
    EXPECT_EQ(AlbumFiles(), QStringList{"Picture 1.jpg"});
    EXPECT_EQ(ReadFile(CreateAlbumFolder("Trip").path + "Picture 1.jpg"), photo);
}

TEST_F(Devices, ThePreviewSkipsTurnsAndStops)
{
    InstallCamera();
    for (const QString name : {"a", "b", "c"})
        WritePhoto(HomePath("camera/" + name + ".jpg"), {64, 48});
    const auto answer = [](const QList<const char*>& buttons) {
        ExpectDialog([=](QDialog& dialog) {
            for (const char* button : buttons)
                Child<QAbstractButton>(dialog, button).click();
        });
    };
    answer({"noToAll"});
    EXPECT_EQ(FromCamera({.keepAsFiles = true, .preview = true}), E_CANCELLED);
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_THAT(AlbumFiles(), testing::IsEmpty());

    answer({"no"});
    answer({"rotateRight", "yesToAll"});
    EXPECT_EQ(FromCamera({.preview = true}), S_OK);
    EXPECT_EQ(TakeMessages(), "2 pictures have been added to the album.");
    EXPECT_EQ(m_doc.LoadPicture(PicIds().value(0))->GetDimensions(), QSize(48, 64));
    EXPECT_EQ(m_doc.LoadPicture(PicIds().value(1))->GetDimensions(), QSize(64, 48));
    EXPECT_EQ(Info(1).name, "Picture 2");

    // No to All after a picture has come ends the transfer as cancelled, without a word.
    answer({"yes"});
    answer({"noToAll"});
    EXPECT_EQ(FromCamera({.keepAsFiles = true, .preview = true}), E_CANCELLED);
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_EQ(m_doc.Pictures().Count(), 3);
    EXPECT_EQ(AlbumFiles(), QStringList{"Picture 1.jpg"});
}

// A JPEG, with Exif data or without, is saved back turned as a plain JPEG, which keeps the Exif data of the
// file it replaces; another picture keeps its format.
TEST_F(Devices, ATurnedPictureIsSavedAsAPlainJpegOrInItsOwnFormat)
{
    InstallCamera();
    QImage image(64, 48, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    QDir::home().mkpath("camera");
    ASSERT_TRUE(image.save(HomePath("camera/a.png")));
    WriteFile(HomePath("camera/b.jpg"),
              imaging::Encode(PhotoBitmap({64, 48}), {.format = imaging::Format::ExifJpeg, .factor = 10}));
    ExpectDialog([](QDialog& dialog) {
        Child<QAbstractButton>(dialog, "rotateLeft").click();
        Child<QAbstractButton>(dialog, "yes").click();
    });
    ExpectDialog([](QDialog& dialog) {
        Child<QAbstractButton>(dialog, "rotateLeft").click();
        Child<QAbstractButton>(dialog, "yes").click();
    });
    EXPECT_EQ(FromCamera({.keepAsFiles = true, .preview = true}), S_OK);
    TakeMessages();
    ASSERT_EQ(AlbumFiles(), QStringList({"Picture 1.png", "Picture 2.jpg"}));
    const QByteArray png = ReadFile(CreateAlbumFolder("Trip").path + "Picture 1.png");
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(png).size(), QSize(48, 64));
    const imaging::FileInfo jpeg = imaging::ReadFileInfoAt(CreateAlbumFolder("Trip").path + "Picture 2.jpg");
    EXPECT_EQ(jpeg.formatName, "JPEG");
    EXPECT_EQ(jpeg.format, imaging::Format::ExifJpeg) << "the camera's Exif data is kept";
    EXPECT_EQ(jpeg.bitsPerPixel, 24);
    EXPECT_EQ(jpeg.size, QSize(48, 64));
}

class OutsideEditing : public OpenAlbum {
protected:
    using enum OutsideEditors::Outcome;

    /// Makes a script the desktop's program for pictures. It notes the file's path in "opened" last.
    static void Associate(const QByteArray& script, const QString& name = "paint")
    {
        const QString program = WriteFile(HomePath(name), "#!/bin/sh\ncd\n" + script +
                                                              "\nprintf %s \"$2\" >note; mv note opened\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation) + "/paint.desktop",
                  "[Desktop Entry]\nType=Application\nExec=" + program.toUtf8() + " \"two words\" %U\n");
        WriteFile(
            QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + "/mimeapps.list",
            "[Default "
            "Applications]\nimage/jpeg=paint.desktop\nimage/gif=paint.desktop\nimage/tiff=paint.desktop\n");
    }

    QString Open(const QString& picId)
    {
        EXPECT_EQ(m_editors.OpenWithOtherApp(picId), Opened);
        EXPECT_TRUE(WaitUntil([] { return QFile::exists(HomePath("opened")); }));
        QString path = ReadFile(HomePath("opened"));
        QFile::remove(HomePath("opened"));
        return path;
    }

    QByteArray Data(const QString& picId) const { return m_doc.LoadPicture(picId)->Data(); }
    QSize ThumbnailSize(const QString& picId) const
    {
        return m_doc.LoadPicture(picId, BlobKind::Thumbnail)->GetDimensions();
    }

    OutsideEditors m_editors{m_doc};
};

TEST_F(OutsideEditing, TheLastOfTwoQuickSavesIsStoredDespiteAReload)
{
    const QString picId = m_library.AddStoredPicture(m_albumId, "it's $(a) \"b\"");
    Load(m_albumId);
    const QByteArray before = Data(picId);
    WritePhoto(HomePath("first.jpg"), {30, 20});
    const QByteArray second = ReadFile(WritePhoto(HomePath("second.jpg"), {20, 40}));
    Associate("cp \"$2\" got.jpg; cat first.jpg >\"$2\"; touch saved\n"
              "while [ -e saved ]; do sleep 0.02; done; mv second.jpg \"$2\"");
    ASSERT_EQ(m_editors.OpenWithOtherApp(picId), Opened);
    ASSERT_TRUE(WaitUntil([] { return QFile::exists(HomePath("saved")); }));
    m_doc.ReloadPictureList();
    QFile::remove(HomePath("saved"));
    ASSERT_TRUE(WaitUntil([&] { return Data(picId) == second && QFile::exists(HomePath("opened")); }));
    EXPECT_EQ(ReadFile(HomePath("got.jpg")), before);
    EXPECT_EQ(ThumbnailSize(picId), QSize(20, 40));

    m_doc.DeleteContents();
    EXPECT_FALSE(QFileInfo(QString(ReadFile(HomePath("opened")))).dir().exists());
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(OutsideEditing, AnEditorThatSavesAndEndsAtOnceIsStoredAndItsCopyDeleted)
{
    LoadWith("A");
    const QString picId = Id('A');
    const QByteArray saved = ReadFile(WritePhoto(HomePath("saved.jpg"), {30, 20}));
    Associate("cat saved.jpg >\"$2\"");
    const QString copy = Open(picId);
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo(copy).dir().exists(); }));
    EXPECT_EQ(Data(picId), saved);
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(OutsideEditing, AProgramThatTheFileIsHandedOnToIsFollowedWhileItHoldsTheFile)
{
    LoadWith("A");
    const QString picId = Id('A');
    const QByteArray first = ReadFile(WritePhoto(HomePath("first.jpg"), {30, 20}));
    const QByteArray second = ReadFile(WritePhoto(HomePath("second.jpg"), {20, 40}));
    Associate("(exec 3<\"$2\"; while [ ! -e go ]; do sleep 0.02; done; cat first.jpg >\"$2\"; touch wrote\n"
              " while [ -e wrote ]; do sleep 0.02; done; cat second.jpg >\"$2\") &");
    const QString copy = Open(picId);
    WriteFile(HomePath("go"), "");
    ASSERT_TRUE(WaitUntil([&] { return Data(picId) == first; }));
    QTest::qWait(1000); // a few looks at the file
    EXPECT_TRUE(QFile::exists(copy));

    QFile::remove(HomePath("wrote"));
    EXPECT_TRUE(WaitUntil([&] { return !QFileInfo(copy).dir().exists(); }));
    EXPECT_EQ(Data(picId), second);
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(OutsideEditing, ASecondOpenSharesTheCopyAndClosingLooksOnceMore)
{
    LoadWith("A");
    const QString picId = Id('A');
    Associate("");
    const QString copy = Open(picId);
    m_doc.Selection().SelectAll();
    RotateSelection(m_doc, Turn::Clockwise);
    EXPECT_EQ(Open(picId), copy);
    EXPECT_EQ(QImage(copy).size(), QSize(48, 64));

    const QByteArray saved = ReadFile(WritePhoto(copy));
    Load(m_albumId);
    EXPECT_EQ(Data(picId), saved);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(OutsideEditing, ACopyThatWasNotStoredIsKeptAndReported)
{
    Associate("");
    for (const bool readOnly : {false, true}) {
        const QString albumId =
            m_library.AddAlbum({.name = readOnly ? "Locked" : "Open", .readOnly = readOnly});
        const QString picId = m_library.AddStoredPicture(albumId, "A");
        Load(albumId);
        const QByteArray before = Data(picId);
        const QString copy = Open(picId);
        EXPECT_EQ(QFile::permissions(copy).testFlag(QFile::WriteOwner), !readOnly);
        QFile::remove(copy);
        readOnly ? WritePhoto(copy) : WriteFile(copy, "no picture");

        ExpectDialog([&](QDialog& dialog) {
            const QString text = dynamic_cast<QMessageBox&>(dialog).text();
            EXPECT_TRUE(text.contains("kept in the file " + copy));
            EXPECT_EQ(text.contains("read-only"), readOnly);
            dialog.accept();
        });
        Load(albumId);
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_EQ(Data(picId), before);
    }
}

TEST_F(OutsideEditing, ASaveThatTheAlbumRefusedIsReportedOnce)
{
    // The program stays until the end, or ten seconds at most, so that its session outlasts the refused save.
    Associate("printf %s \"$2\" >note; mv note opened; i=0; while [ ! -e quit ] && [ $i -lt 500 ]; do sleep "
              "0.02; i=$((i+1)); done");
    const QString albumId = m_library.AddAlbum({.name = "Locked", .readOnly = true});
    const QString picId = m_library.AddStoredPicture(albumId, "A");
    Load(albumId);
    const QString copy = Open(picId);
    QFile::remove(copy);
    WritePhoto(copy);
    QString refused;
    EXPECT_TRUE(WaitUntil([&] { return !(refused += TakeMessages()).isEmpty(); }));
    EXPECT_EQ(refused, kReadOnlyMessage);

    ExpectDialog([&](QDialog& dialog) {
        const QString text = dynamic_cast<QMessageBox&>(dialog).text();
        EXPECT_TRUE(text.contains("kept in the file " + copy));
        EXPECT_FALSE(text.contains("read-only"));
        dialog.accept();
    });
    Load(albumId);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_EQ(TakeMessages(), "");
    WriteFile(HomePath("quit"), {});
    EXPECT_TRUE(WaitUntil([] { return QFile::exists(HomePath("opened")); })) << "the program's end";
}

TEST_F(OutsideEditing, ASaveThatKeepsTheSizeAndTheTimeIsStoredAtTheEnd)
{
    LoadWith("A");
    const QString picId = Id('A');
    Associate("");
    const QString copy = Open(picId);
    const auto time = std::filesystem::last_write_time(copy.toStdString());
    constexpr int kDensityOffset = 15;
    QByteArray saved = ReadFile(copy);
    ++saved[kDensityOffset];
    WriteFile(copy, saved);
    std::filesystem::last_write_time(copy.toStdString(), time);

    Load(m_albumId);
    EXPECT_EQ(Data(picId), saved);
    EXPECT_FALSE(QFile::exists(copy));
}

TEST_F(OutsideEditing, TheCopyIsKeptWhenHalfWrittenOrWhenItsPictureHasBecomeALink)
{
    Associate("");
    for (const bool linked : {false, true}) {
        const QString picId = m_library.AddStoredPicture(m_albumId, "A");
        Load(m_albumId);
        const QString copy = Open(picId);
        const QByteArray photo = JpegBytes(PhotoBitmap({400, 300}));
        WriteFile(copy, linked ? photo : photo.first(photo.size() / 2));
        if (linked) {
            CPicture link;
            link.SetLinkedFile({.path = WritePhoto(HomePath("photo.jpg"))});
            ASSERT_TRUE(CKVPicSet(m_doc.Database()).WritePrepared(picId, BlobKind::Picture, link));
        }
        const QByteArray before = Data(picId);

        ExpectDialog([](QDialog& dialog) { dialog.accept(); });
        Load(m_albumId);
        EXPECT_TRUE(QFile::exists(copy));
        EXPECT_EQ(Data(picId), before);
    }
}

TEST_F(OutsideEditing, GifAndLzwPicturesGoOutAsTheyAreStored)
{
    Associate("");
    for (const auto& [format, suffix] :
         {std::pair(imaging::Format::Gif, "gif"), std::pair(imaging::Format::TiffLzw, "tif")}) {
        const QByteArray bytes =
            imaging::Encode(PhotoBitmap({64, 48}), {.format = format, .bitsPerPixel = 8});
        const QString picId = m_library.AddPicture(m_albumId, PictureOfBytes(bytes));
        Load(m_albumId);
        const QString copy = Open(picId);
        EXPECT_EQ(QFileInfo(copy).suffix(), suffix);
        EXPECT_EQ(ReadFile(copy), bytes);
    }
}

TEST_F(OutsideEditing, ALinkedFileIsEditedWhereItIs)
{
    const QString file = WritePhoto(HomePath("photo.jpg"));
    CPicture link;
    link.SetLinkedFile({.path = file});
    const QString picId = m_library.AddPicture(m_albumId, link, {}, JpegPicture({8, 8}));
    Load(m_albumId);
    Associate("");
    EXPECT_EQ(Open(picId), file);
    WritePhoto(file, {20, 40});
    EXPECT_TRUE(WaitUntil([&] { return ThumbnailSize(picId) == QSize(20, 40); }));
    m_doc.DeleteContents();
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(OutsideEditing, OurOwnEditorIsNoOtherProgram)
{
    LoadWith("A");
    Associate("", "retouch");
    const QStringList folders = QDir::temp().entryList();
    EXPECT_EQ(m_editors.OpenWithOtherApp(Id('A')), NoAssociation);
    EXPECT_EQ(QDir::temp().entryList(), folders);
}

} // namespace
} // namespace tessaly
