#include "tests/e2e/journey/journey.h"

#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/library_database.h"
#include "tests/kit/pictures/pictures.h"

#include <QImageReader>

namespace tessaly::journey {

void Journey::FirstStart()
{
    m_launcher = std::make_unique<ChildProcess>(InstalledFile("tessaly"));
    m_library = ScreenWindow::WaitFor(kLibraryTitle);
    ASSERT_TRUE(WaitUntil([] { return ScreenWindow::Find("^Tessaly Studio").isEmpty(); })) << "the splash";
    EXPECT_EQ(LibrarySql("SELECT SHELFNAME FROM KV_SHELVES"), "My Albums");
    EXPECT_EQ(LibrarySql("SELECT ALBUMNAME FROM KV_ALBUMS"), "Deleted Pictures");
    EXPECT_EQ(DefaultProgramFor("application/x-tessaly-archive"), "org.velmora.Tessaly.Archive.desktop");
}

void Journey::NewAlbum()
{
    m_library->Keys({"ctrl+n"});
    const ScreenWindow dialog = ScreenWindow::WaitFor("^New Album$");
    dialog.Type(kAlbumName);
    Answer(dialog, {"Return"});
    ASSERT_TRUE(WaitUntil([] { return LibrarySql("SELECT count(*) FROM KV_ALBUMS") == "2"; }));
    EXPECT_EQ(LibrarySql("SELECT ALBUMNAME FROM KV_ALBUMS WHERE ALBUMID <> '000'"), kAlbumName);

    // The new album is the selected one.
    m_library->Keys({"Return"});
    m_holiday = ScreenWindow::WaitFor(QString("^%1 - Tessaly Album$").arg(kAlbumName));
}

void Journey::SearchForFiles()
{
    for (int seed = 0; seed < kPhotoNames.size(); ++seed)
        WritePhoto(PhotoFolder() + '/' + kPhotoNames[seed] + ".jpg", kPhotoSize, seed);
    WriteFile(PhotoFolder() + "/notes.txt", "no picture");

    // Album > Load Pictures > Search for Files, the third item from the bottom.
    m_holiday->Keys({"alt+a", "l", "Up", "Up", "Up", "Return"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Search for Files$");
    wizard.Type(PhotoFolder());
    wizard.Keys({"alt+s"});
    Answer(ScreenWindow::WaitFor("^Load Picture$"), {"alt+a"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});

    EXPECT_EQ(PicturesOf(kAlbumName, "NAME"), kPhotoNames.join('\n'));
    QStringList files;
    for (const QString& name : kPhotoNames)
        files << PhotoFolder() + '/' + name + ".jpg";
    EXPECT_EQ(PicturesOf(kAlbumName, "SOURCE"), files.join('\n'));
}

void Journey::EditAPicture()
{
    const QString picId = PicturesOf(kAlbumName, "PICID").section('\n', 0, 0);
    const auto thumbnailSize = [&]() -> QSize {
        LibraryDatabase database(LibraryPath(), sql::Access::ReadOnly);
        const auto thumbnail = CKVPicSet(database).ReadBlob(picId, BlobKind::Thumbnail);
        return thumbnail ? QImage::fromData(thumbnail->Data()).size() : QSize();
    };
    const QSize before = thumbnailSize();
    ASSERT_GT(before.width(), before.height());

    m_holiday->Keys({"Home", "Return"});
    const ScreenWindow editor = ScreenWindow::WaitFor("^beach - Tessaly Retouch$");
    editor.Keys({"ctrl+r"});
    ASSERT_TRUE(WaitUntil([&] { return editor.Title() == "beach* - Tessaly Retouch"; }));
    editor.Keys({"ctrl+s"});
    ASSERT_TRUE(WaitUntil([&] { return editor.Title() == "beach - Tessaly Retouch"; }));

    EXPECT_EQ(QImageReader(PhotoFolder() + "/beach.jpg").size(), kPhotoSize.transposed());
    // The thumbnail is made again from the turned picture.
    EXPECT_TRUE(WaitUntil([&] {
        const QSize after = thumbnailSize();
        return after.height() > after.width();
    })) << thumbnailSize();

    // The editor is made the program for JPEG files, to be undone at the end.
    editor.Keys({"alt+f", "c"});
    const ScreenWindow associations = ScreenWindow::WaitFor("^Associate File Types$");
    associations.Type("jpg");
    Answer(associations, {"space", "Return"});
    EXPECT_EQ(DefaultProgramFor("image/jpeg"), kRetouchJpeg);

    editor.Keys({"ctrl+q"});
    ASSERT_TRUE(WaitUntil([] { return automation::RunningObjects("Picture").isEmpty(); }));
}

void Journey::SlideShow()
{
    m_holiday->Keys({"alt+a", "i"});
    // Manual advance, so that the show waits for us.
    Answer(ScreenWindow::WaitFor("^Slide Show Options$"), {"alt+m", "Return"});
    const ScreenWindow show = ScreenWindow::WaitFor(QString("^%1$").arg(kAlbumName));
    EXPECT_TRUE(WaitUntil([&] { return show.Geometry() == QRect(0, 0, 1600, 1000); })) << show.Geometry();
    show.Keys({"Escape"});
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("SlideShow").isEmpty(); }));
}

void Journey::PrintToPdf()
{
    m_holiday->Keys({"ctrl+p"});
    // All the pictures, as many to a page as fit.
    ScreenWindow::WaitFor("^Print Pictures$").Keys({"alt+p"});
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(m_spooler.Output()); }));
    EXPECT_TRUE(ReadFile(m_spooler.Output()).startsWith("%PDF-"));
    const QString facts = QString::fromUtf8(testkit::Run("pdfinfo", {m_spooler.Output()}));
    EXPECT_THAT(facts.toStdString(), testing::ContainsRegex("Pages: +1\n"));
}

} // namespace tessaly::journey
