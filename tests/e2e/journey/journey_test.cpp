// One user's whole way through the suite: the real programs, started as a person starts them, on one screen
// and one session bus, each step checked on what it leaves behind.

#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/library_database.h"
#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/web/web_servers.h"

#include <QImageReader>

#include <csignal>

namespace tessaly {
namespace {

using namespace testkit;

constexpr char kLibraryTitle[] = "^Tessaly Library$";
constexpr char kAlbumName[] = "Holiday";
constexpr QSize kPhotoSize{640, 480};
const QStringList kPhotoNames{"beach", "harbour", "meadow"};

QString LibraryPath()
{
    return DefaultMediaLibrariesFolder() + "/Tessaly.mdb";
}

QString PhotoFolder()
{
    return HomePath("Pictures/Summer");
}

/// What the sqlite3 shell says of the library.
QString LibrarySql(const QString& statements)
{
    return Sql(LibraryPath(), statements);
}

/// This column of each picture of the album, in the album's order, one a line.
QString PicturesOf(const QString& album, const QString& column)
{
    return LibrarySql("SELECT " + column +
                      " FROM KV_ALBUMS JOIN KV_ALBUMPICS p USING (ALBUMID) JOIN KV_PICINFO USING (PICID) "
                      "WHERE ALBUMNAME = '" +
                      album + "' ORDER BY p.ORDERINDEX");
}

/// Return presses the default button at once, where its key would only start the button's animation, in
/// which more presses are lost.
void NextPages(const ScreenWindow& wizard, int count)
{
    wizard.Keys(QStringList(count, "Return"));
}

/// Answers a box with a key and waits until it is gone.
void Answer(const ScreenWindow& box, const QStringList& keys)
{
    box.Keys(keys);
    ASSERT_TRUE(box.WaitUntilGone()) << qPrintable(box.Title());
}

class Journey : public testing::Test {
protected:
    static void SetUpTestSuite() { UseSessionBus(); }

    ~Journey() override
    {
        // Programs that the library and the album started are no children of this one.
        for (const char* kind : {"Album", "Picture", "SlideShow"}) {
            for (const QString& server : automation::RunningObjects(kind))
                kill(ProcessOf(server), SIGKILL);
        }
    }

    void FirstStart();
    void NewAlbum();
    void SearchForFiles();
    void EditAPicture();
    void SlideShow();
    void PublishOnTheWeb();
    void CrawlThePublishedSite();
    void SearchTheInternet();

    PrivateDisplay m_display;
    std::unique_ptr<ChildProcess> m_launcher;
    std::optional<ScreenWindow> m_library;
    std::optional<ScreenWindow> m_album;
    FtpServer m_ftp;
    WebServer m_web;
};

void Journey::FirstStart()
{
    m_launcher = std::make_unique<ChildProcess>(InstalledFile("tessaly"));
    m_library = ScreenWindow::WaitFor(kLibraryTitle);
    ASSERT_TRUE(WaitUntil([] { return ScreenWindow::Find("^Tessaly Studio").isEmpty(); })) << "the splash";
    EXPECT_EQ(LibrarySql("SELECT SHELFNAME FROM KV_SHELVES"), "My Albums");
    EXPECT_EQ(LibrarySql("SELECT ALBUMNAME FROM KV_ALBUMS"), "Deleted Pictures");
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
    m_album = ScreenWindow::WaitFor(QString("^%1 - Tessaly Album$").arg(kAlbumName));
}

void Journey::SearchForFiles()
{
    for (int seed = 0; seed < kPhotoNames.size(); ++seed)
        WritePhoto(PhotoFolder() + '/' + kPhotoNames[seed] + ".jpg", kPhotoSize, seed);
    WriteFile(PhotoFolder() + "/notes.txt", "no picture");

    // Album > Load Pictures > Search for Files, the third item from the bottom.
    m_album->Keys({"alt+a", "l", "Up", "Up", "Up", "Return"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Search for Files$");
    wizard.Type(PhotoFolder());
    // "Look in subfolders" shares the key with Start Search, whose second press it is.
    wizard.Keys({"alt+s", "alt+s", "space"});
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

    m_album->Keys({"Home", "Return"});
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
    editor.Keys({"ctrl+q"});
    ASSERT_TRUE(WaitUntil([] { return automation::RunningObjects("Picture").isEmpty(); }));
}

void Journey::SlideShow()
{
    m_album->Keys({"alt+a", "i"});
    // Manual advance, so that the show waits for us.
    Answer(ScreenWindow::WaitFor("^Slide Show Options$"), {"alt+m", "Return"});
    const ScreenWindow show = ScreenWindow::WaitFor(QString("^%1$").arg(kAlbumName));
    EXPECT_TRUE(WaitUntil([&] { return show.Geometry() == QRect(0, 0, 1600, 1000); })) << show.Geometry();
    show.Keys({"Escape"});
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("SlideShow").isEmpty(); }));
}

void Journey::PublishOnTheWeb()
{
    QDir().mkpath(HomePath("Desktop"));
    QDir().mkpath(m_ftp.Root() + "/site");
    m_album->Keys({"alt+a", "w"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Publish Album on the World Wide Web$");
    // The pictures, the title, the layout, the style and the choice to send: as they are.
    NextPages(wizard, 5);
    wizard.Keys({"ctrl+a"});
    wizard.Type(m_ftp.Url("/site"));
    wizard.Keys({"alt+u", "ctrl+a"});
    wizard.Type("visitor");
    wizard.Keys({"alt+p"});
    wizard.Type("secret");
    wizard.Keys({"alt+w", "ctrl+a"});
    wizard.Type(m_web.Url("/site"));
    // No browser is started, but the shortcut is made.
    NextPages(wizard, 1);
    wizard.Keys({"alt+v", "alt+f"});
    ASSERT_TRUE(wizard.WaitUntilGone());

    const QString shortcut = HomePath(QString("Desktop/%1.desktop").arg(kAlbumName));
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(shortcut); }));
    const QDir site(m_ftp.Root() + "/site");
    EXPECT_EQ(site.entryList(QDir::Files, QDir::Name),
              QStringList({"album1.html", "album2.html", "album3.html", "background.png", "leftbtn.png",
                           "picture1.jpg", "picture2.jpg", "picture3.jpg", "rightbtn.png"}));
    EXPECT_TRUE(ReadFile(site.filePath("album1.html")).contains("<h1>Holiday</h1>"));
    EXPECT_FALSE(QImage(site.filePath("picture3.jpg")).isNull());
    EXPECT_TRUE(ReadFile(shortcut).contains("\nURL=" + m_web.Url("/site/album1.html").toUtf8() + "\n"));
    EXPECT_FALSE(std::ranges::any_of(m_ftp.Commands(),
                                     [](const QString& command) { return command.contains("secret"); }));
}

void Journey::CrawlThePublishedSite()
{
    // The web server shows what the FTP server was sent.
    const QDir site(m_ftp.Root() + "/site");
    for (const QString& file : site.entryList(QDir::Files))
        WriteFile(m_web.Root() + "/site/" + file, ReadFile(site.filePath(file)));

    // Library > Search > Web Crawler, into a new album.
    m_library->Keys({"alt+l", "h", "w"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Search the World Wide Web$");
    wizard.Type(m_web.Url("/site/album1.html"));
    NextPages(wizard, 3);
    wizard.Keys({"alt+n", "Tab", "ctrl+a"});
    wizard.Type("From the Web");
    wizard.Keys({"alt+s"});
    Answer(ScreenWindow::WaitFor("^Load Picture$"), {"alt+a"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});
    m_album = ScreenWindow::WaitFor("^From the Web - Tessaly Album$");

    // The pages are read in their order, and each page's pictures in theirs.
    EXPECT_EQ(PicturesOf("From the Web", "NAME"), "picture1\nrightbtn\npicture2\nleftbtn\npicture3");
    EXPECT_EQ(PicturesOf("From the Web", "SOURCE").section('\n', 0, 0), m_web.Url("/site/picture1.jpg"));
}

void Journey::SearchTheInternet()
{
    constexpr char kService[] = "/Scripts/TSSearch.dll/Search";
    const SettingsFile profile = ProfileOf("Web Search");
    profile.WriteString("Settings", "Server", "127.0.0.1");
    profile.WriteInt("Settings", "Port", QUrl(m_web.Url()).port());
    m_web.Put("/found/lighthouse.jpg", JpegBytes(PhotoBitmap({320, 240}, 7)), "image/jpeg");
    const QString results = "<html><body><h1>Pictures found</h1><p><a href=\"" +
                            m_web.Url("/found/lighthouse.jpg") + "\">lighthouse</a></body></html>";
    m_web.Answer(QString(kService) + "?Keywords=lighthouse&First=0&Num=10&Op=0", {.body = results.toUtf8()});
    m_web.Answer(QString(kService) + "?Keywords=lighthouse&First=10&Num=10&Op=0",
                 {.body = "<html><body>No more</body></html>"});

    // Album > Load Pictures > Search on the Internet, the second item from the bottom.
    m_album->Keys({"alt+a", "l", "Up", "Up", "Return"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Search the World Wide Web$");
    wizard.Type("lighthouse");
    // "Skip pictures" shares the key with Start Search, whose second press it is.
    wizard.Keys({"alt+s", "alt+s", "space"});
    Answer(ScreenWindow::WaitFor("^Load Picture$"), {"alt+a"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});
    EXPECT_EQ(PicturesOf("From the Web", "NAME").section('\n', -1), "lighthouse");
    EXPECT_EQ(PicturesOf("From the Web", "SOURCE").section('\n', -1), m_web.Url("/found/lighthouse.jpg"));
}

TEST_F(Journey, FromTheFirstStartToTheRemovalOfTheAssociations)
{
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_NO_FATAL_FAILURE(NewAlbum());
    ASSERT_NO_FATAL_FAILURE(SearchForFiles());
    ASSERT_NO_FATAL_FAILURE(EditAPicture());
    ASSERT_NO_FATAL_FAILURE(SlideShow());
    ASSERT_NO_FATAL_FAILURE(PublishOnTheWeb());
    ASSERT_NO_FATAL_FAILURE(CrawlThePublishedSite());
    ASSERT_NO_FATAL_FAILURE(SearchTheInternet());
}

} // namespace
} // namespace tessaly
