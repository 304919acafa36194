// One user's whole way through the suite: the real programs, started as a person starts them, on one screen
// and one session bus, each step checked on what it leaves behind.

#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "platform/modules/shared_library.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/library_database.h"
#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "tests/e2e/journey/private_spooler.h"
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
constexpr char kRetouchJpeg[] = "org.velmora.Tessaly.Retouch_jpg.desktop";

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

QString DefaultProgramFor(const QString& mimeType)
{
    return testkit::Run("xdg-mime", {"query", "default", mimeType}).trimmed();
}

/// The box with this title that is not `window`, once there is one.
ScreenWindow BoxOf(const ScreenWindow& window, const QString& title)
{
    QList<ScreenWindow> found;
    if (!WaitUntil([&] { return (found = ScreenWindow::Find(title)).removeAll(window), !found.isEmpty(); }))
        throw std::runtime_error("no box with the title " + title.toStdString());
    return found.first();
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
    void PrintToPdf();
    void PublishOnTheWeb();
    void CrawlThePublishedSite();
    void SearchTheInternet();
    void Export();
    void BuildAndRunAPlayer();
    void BrowseADisc();
    void ArchiveAndRestore();
    void Quit();
    void ScreenSaver();
    void OptimizeAndBackUp();
    void RemoveTheAssociations();

    PrivateDisplay m_display;
    PrivateSpooler m_spooler;
    std::unique_ptr<ChildProcess> m_launcher;
    std::optional<ScreenWindow> m_library;
    std::optional<ScreenWindow> m_album;
    std::optional<ScreenWindow> m_holiday;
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
    m_album = m_holiday = ScreenWindow::WaitFor(QString("^%1 - Tessaly Album$").arg(kAlbumName));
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
    m_album->Keys({"alt+a", "i"});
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

void Journey::Export()
{
    const QString folder = HomePath("Exported");
    m_holiday->Keys({"alt+a", "e"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Export Pictures to Files$");
    wizard.Keys({"alt+w", "ctrl+a"});
    wizard.Type(folder);
    // The pictures are written as they are stored.
    NextPages(wizard, 1);
    wizard.Keys({"alt+f"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});

    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"beach.JPG", "harbour.JPG", "meadow.JPG"}));
    EXPECT_EQ(QImageReader(folder + "/beach.JPG").size(), kPhotoSize.transposed());
    EXPECT_EQ(ReadFile(folder + "/harbour.JPG"), ReadFile(PhotoFolder() + "/harbour.jpg"));
}

void Journey::BuildAndRunAPlayer()
{
    const QString saved = HomePath("Pictures.run");
    m_holiday->Keys({"alt+a", "c"});
    // Finished with the first answers.
    ScreenWindow::WaitFor("^Create Portable Player$").Keys({"alt+f"});
    const ScreenWindow actions = ScreenWindow::WaitFor("^Portable Player Actions$");
    actions.Keys({"alt+s"});
    const ScreenWindow saveAs = ScreenWindow::WaitFor("^Save As$");
    saveAs.Type(saved);
    Answer(saveAs, {"Return"});
    ASSERT_TRUE(WaitUntil([&] { return QFileInfo(saved).isExecutable(); }));
    Answer(actions, {"alt+c"});

    ChildProcess player(saved);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - beach$", player.processId());
    window.Keys({"Return"}); // from the thumbnails to the first picture
    window.Keys({"Left"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - meadow"; }))
        << qPrintable(window.Title());
}

void Journey::BrowseADisc()
{
    // A disc made of the exported files, with the index that goes with them.
    const QString disc = HomePath("Disc");
    QByteArray index = "[CDIndex]\r\nFileCount=3\r\nDelay=60000\r\n";
    for (int number = 1; number <= kPhotoNames.size(); ++number) {
        const QString name = kPhotoNames[number - 1];
        WriteFile(disc + "/PICTURES/" + name + ".jpg", ReadFile(HomePath("Exported/" + name + ".JPG")));
        index += QString("[File%1]\r\nFile=PICTURES\\%2.jpg\r\nFieldCount=1\r\nField1=Title||%2\r\n")
                     .arg(number)
                     .arg(name)
                     .toUtf8();
    }
    WriteFile(disc + "/DISCBROWSE.NDX", index);

    ChildProcess browser(InstalledFile("discbrowse"), {disc + "/DISCBROWSE.NDX"});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse - beach$", browser.processId());
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Tessaly DiscBrowse - harbour"; }))
        << qPrintable(window.Title());
}

void Journey::ArchiveAndRestore()
{
    const QString archive = DefaultMediaLibrariesFolder() + "/Holiday.tsa";
    m_holiday->Keys({"alt+a", "a"});
    Answer(ScreenWindow::WaitFor("^Archive Album$"), {"Return"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(Sql(archive, "PRAGMA integrity_check; SELECT NAME FROM KV_PICINFO ORDER BY NAME"),
              "ok\n" + kPhotoNames.join('\n'));

    m_library->Keys({"alt+a", "t"});
    const ScreenWindow open = ScreenWindow::WaitFor("^Open$");
    open.Type(archive);
    Answer(open, {"Return"});
    Answer(BoxOf(*m_library, kLibraryTitle), {"Return"});
    EXPECT_EQ(PicturesOf("Holiday 2", "NAME"), kPhotoNames.join('\n'));
}

void Journey::Quit()
{
    m_library->Keys({"ctrl+q"});
    ASSERT_TRUE(WaitUntil([&] { return m_launcher->state() == QProcess::NotRunning; }));
    EXPECT_EQ(m_launcher->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_launcher->exitCode(), 0);
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("Album").isEmpty(); }));
}

void Journey::ScreenSaver()
{
    ChildProcess saver(InstalledFile("idleshow"), {"/s"});
    const ScreenWindow window = ScreenWindow::WaitFor("Screen Saver", saver.processId());
    ASSERT_TRUE(WaitUntil([&] { return window.IsActive(); }));
    EXPECT_EQ(window.Geometry(), QRect(0, 0, 1600, 1000));
    testkit::Run("xdotool", {"key", "shift"});
    ASSERT_TRUE(WaitUntil([&] { return saver.state() == QProcess::NotRunning; }));
    EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(saver.exitCode(), 0);
}

void Journey::OptimizeAndBackUp()
{
    const QString albums = LibrarySql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1");
    const QString backup = HomePath("Library backup.mdb");
    ChildProcess program(InstalledFile("mendery"));
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly Mendery$", program.processId());
    window.Keys({"alt+o"});
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"}); // whether to go on
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"}); // that it is done
    EXPECT_EQ(LibrarySql("PRAGMA freelist_count"), "0");

    window.Keys({"alt+b"});
    const ScreenWindow saveAs = ScreenWindow::WaitFor("^Save As$");
    saveAs.Keys({"ctrl+a"});
    saveAs.Type(backup);
    Answer(saveAs, {"Return"});
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"});
    EXPECT_EQ(Sql(backup, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Sql(backup, "SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"), albums);

    window.Keys({"alt+e"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitCode(), 0);
}

/// As the uninstaller does it, through the library's exports: nothing on the screen does this.
void Journey::RemoveTheAssociations()
{
    const modules::SharedLibrary unsetup(InstalledFile("libunsetup.so"));
    for (const char* name : {"UninstInitialize", "UninstUnInitialize"}) {
        auto* function = unsetup.Find<int(std::uint32_t, std::uint32_t, std::uint32_t)>(name);
        ASSERT_TRUE(function) << name;
        EXPECT_EQ(function(0, 0, 0), 0) << name;
    }
    EXPECT_NE(DefaultProgramFor("image/jpeg"), kRetouchJpeg);
    EXPECT_FALSE(ReadFile(HomePath(".config/mimeapps.list")).contains("Tessaly.Retouch"));
    EXPECT_TRUE(QDir(HomePath(".local/share/applications")).entryList({"*Retouch*"}).isEmpty());
}

TEST_F(Journey, FromTheFirstStartToTheRemovalOfTheAssociations)
{
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_NO_FATAL_FAILURE(NewAlbum());
    ASSERT_NO_FATAL_FAILURE(SearchForFiles());
    ASSERT_NO_FATAL_FAILURE(EditAPicture());
    ASSERT_NO_FATAL_FAILURE(SlideShow());
    ASSERT_NO_FATAL_FAILURE(PrintToPdf());
    ASSERT_NO_FATAL_FAILURE(PublishOnTheWeb());
    ASSERT_NO_FATAL_FAILURE(CrawlThePublishedSite());
    ASSERT_NO_FATAL_FAILURE(SearchTheInternet());
    ASSERT_NO_FATAL_FAILURE(Export());
    ASSERT_NO_FATAL_FAILURE(BuildAndRunAPlayer());
    ASSERT_NO_FATAL_FAILURE(BrowseADisc());
    ASSERT_NO_FATAL_FAILURE(ArchiveAndRestore());
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NO_FATAL_FAILURE(ScreenSaver());
    ASSERT_NO_FATAL_FAILURE(OptimizeAndBackUp());
    ASSERT_NO_FATAL_FAILURE(RemoveTheAssociations());
}

} // namespace
} // namespace tessaly
