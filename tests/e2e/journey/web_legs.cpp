#include "tests/e2e/journey/journey.h"

#include "shared/support/file_names.h"
#include "shared/support/profile.h"
#include "tests/kit/pictures/pictures.h"

#include <QUrl>

namespace tessaly::journey {

void Journey::PublishOnTheWeb()
{
    QDir().mkpath(HomePath("Desktop"));
    QDir().mkpath(m_ftp.Root() + "/site");
    m_holiday->Keys({"alt+a", "w"});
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
    m_webAlbum = ScreenWindow::WaitFor("^From the Web - Tessaly Album$");

    // The pages are read in their order, and each page's pictures in theirs.
    EXPECT_EQ(PicturesOf("From the Web", "NAME"), "picture1\nrightbtn\npicture2\nleftbtn\npicture3");
    EXPECT_EQ(PicturesOf("From the Web", "SOURCE").section('\n', 0, 0), m_web.Url("/site/picture1.jpg"));
    // Kept as files beside the library, as they were published.
    const QString kept = DefaultMediaLibrariesFolder() + "/From the Web/";
    EXPECT_EQ(QDir(kept).entryList(QDir::Files, QDir::Name),
              QStringList({"leftbtn.png", "picture1.jpg", "picture2.jpg", "picture3.jpg", "rightbtn.png"}));
    EXPECT_EQ(ReadFile(kept + "picture3.jpg"), ReadFile(site.filePath("picture3.jpg")));
}

void Journey::SearchTheInternet()
{
    constexpr char kService[] = "/Scripts/TSSearch.dll/Search";
    const SettingsFile profile = ProfileOf("Web Search");
    profile.WriteString("Settings", "Server", "127.0.0.1");
    profile.WriteInt("Settings", "Port", QUrl(m_web.Url()).port());
    const QByteArray lighthouse = JpegBytes(PhotoBitmap({320, 240}, 7));
    m_web.Put("/found/lighthouse.jpg", lighthouse, "image/jpeg");
    const QString results = "<html><body><h1>Pictures found</h1><p><a href=\"" +
                            m_web.Url("/found/lighthouse.jpg") + "\">lighthouse</a></body></html>";
    const QString firstPage = QString(kService) + "?Keywords=lighthouse&First=0&Num=10&Op=0";
    m_web.Answer(firstPage, {.body = results.toUtf8()});
    m_web.Answer(QString(kService) + "?Keywords=lighthouse&First=10&Num=10&Op=0",
                 {.body = "<html><body>No more</body></html>"});

    // Album > Load Pictures > Search on the Internet, the second item from the bottom.
    m_webAlbum->Keys({"alt+a", "l", "Up", "Up", "Return"});
    const ScreenWindow wizard = ScreenWindow::WaitFor("^Search the World Wide Web$");
    wizard.Type("lighthouse");
    wizard.Keys({"alt+s"});
    Answer(ScreenWindow::WaitFor("^Load Picture$"), {"alt+a"});
    Answer(ScreenWindow::WaitFor("^Tessaly Album$"), {"Return"});
    EXPECT_EQ(PicturesOf("From the Web", "NAME").section('\n', -1), "lighthouse");
    EXPECT_EQ(PicturesOf("From the Web", "SOURCE").section('\n', -1), m_web.Url("/found/lighthouse.jpg"));
    EXPECT_EQ(ReadFile(DefaultMediaLibrariesFolder() + "/From the Web/lighthouse.jpg"), lighthouse);
    const auto requests = m_web.Requests();
    EXPECT_TRUE(
        std::ranges::any_of(requests, [&](const WebRequest& request) { return request.path == firstPage; }));
}

} // namespace tessaly::journey
