#include "platform/base/folders.h"
#include "tests/kit/desktop.h"
#include "tests/kit/web/web_servers.h"
#include "tests/plugins/netpublish/publish_fixture.h"

#include <QDirIterator>

namespace tessaly {
namespace {

using namespace testkit;

class WebUpload : public PublishAlbum {
protected:
    WebUpload()
    {
        AddJpeg("a");
        AddJpeg("b");
        QDir().mkpath(m_server.Root() + "/site");
    }

    WebChoices ToServer(const QString& folder,
                        const QString& browserAddress = "http://www.velmora.example/site")
    {
        return {.publishFtp = true,
                .ftpAddress = m_server.Url(folder),
                .ftpUser = "visitor",
                .ftpPassword = "secret",
                .httpAddress = browserAddress,
                .makeShortcut = true};
    }

    QString Shortcut() const { return QString::fromUtf8(ReadFile(HomePath("Desktop/Trip.desktop"))); }

    /// The password stays out of every file of the user's settings and of the desktop.
    void ExpectNoPasswordStored() const
    {
        for (const QString& root : {HomePath(".config"), HomePath("Desktop")}) {
            QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                EXPECT_FALSE(ReadFile(path).contains("secret")) << path.toStdString();
            }
        }
    }

    FtpServer m_server;
};

TEST_F(WebUpload, SendsEveryFileAndRemovesTheLocalOnes)
{
    QDir().mkpath(HomePath("Desktop"));
    EXPECT_EQ(Publish(ToServer("/site")), S_OK);

    const QDir site(m_server.Root() + "/site");
    EXPECT_EQ(site.entryList(QDir::Files, QDir::Name),
              QStringList({"album1.html", "album2.html", "background.png", "leftbtn.png", "picture1.jpg",
                           "picture2.jpg", "rightbtn.png"}));
    const QByteArray page = ReadFile(site.filePath("album1.html"));
    EXPECT_TRUE(page.contains("</html>\r\n"));
    EXPECT_FALSE(page.contains("\r\r"));
    EXPECT_TRUE(QImage(site.filePath("picture2.jpg")).size() == QSize(64 + 24, 48 + 24));
    EXPECT_FALSE(m_web.exists());

    EXPECT_TRUE(Shortcut().contains("\nURL=http://www.velmora.example/site/album1.html\n"));
    ExpectNoPasswordStored();

    // The shortcut carries the plug-in's own icon, which lies beside its library.
    const QString icon = InstalledFile("plugins/netpublish.svg");
    EXPECT_TRUE(Shortcut().endsWith("\nIcon=" + icon + "\n")) << Shortcut().toStdString();
    EXPECT_EQ(QImage(icon).size(), QSize(64, 64));
}

TEST_F(WebUpload, ABrowserAddressWithoutASchemeIsAWebAddressAndAFailedOpeningIsTold)
{
    QDir().mkpath(HomePath("Desktop"));
    const FakeDesktopProgram opener("xdg-open", 4);
    WebChoices choices = ToServer("/site", "www.velmora.example/site");
    choices.viewWithBrowser = true;
    QStringList messages;
    EXPECT_EQ(Publish(choices, &messages, 1), S_OK);
    const QString first = "http://www.velmora.example/site/album1.html";
    EXPECT_EQ(opener.TakeArguments(), QStringList({first}));
    EXPECT_EQ(messages, QStringList({"Failed to open " + first}));
    EXPECT_TRUE(Shortcut().contains("\nURL=" + first + "\n"));
}

TEST_F(WebUpload, KeepsTheLocalFilesWithoutABrowserAddress)
{
    QDir().mkpath(HomePath("Desktop"));
    EXPECT_EQ(Publish(ToServer("/site", "")), S_OK);
    EXPECT_EQ(QDir(m_server.Root() + "/site").entryList(QDir::Files).size(), 7);
    EXPECT_EQ(WebFiles().size(), 7);
    EXPECT_TRUE(Shortcut().contains(
        "\nURL=" + QUrl::fromLocalFile(WebPath("album1.html")).toString(QUrl::FullyEncoded) + "\n"));
}

TEST_F(WebUpload, KeepsEverythingWhenTheServerFolderIsMissing)
{
    QStringList messages;
    EXPECT_TRUE(Failed(Publish(ToServer("/missing"), &messages, 1)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].contains("Failed to send the album files to your Internet server.\nYou may try to send "
                             "the files to the server yourself.  They are in the directory:\n" +
                             WebPath()))
        << messages[0].toStdString();
    EXPECT_EQ(WebFiles().size(), 7);
    EXPECT_FALSE(QFileInfo::exists(HomePath("Desktop/Trip.desktop")));
    ExpectNoPasswordStored();
}

// A line end in any part of the address would become a command of its own, so the server hears nothing.
TEST_F(WebUpload, RefusesAControlCharacterAnywhereInTheAddressBeforeConnecting)
{
    const QString server = m_server.Url("");
    const QString cases[] = {
        server + "/pub%0D%0AMKD%20evil/album",
        server + "/site%00",
        server + "/site?x=%0A",
        QString(server).replace("//", "//me%0D%0ADELE%20x:pw@") + "/site",
        QString(server).replace("//", "//me:pw%0A@") + "/site",
    };
    for (const QString& address : cases) {
        SCOPED_TRACE(address.toStdString());
        WebChoices choices = ToServer("/site");
        choices.ftpAddress = address;
        QStringList messages;
        EXPECT_TRUE(Failed(Publish(choices, &messages, 1)));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains("The address is not valid.")) << messages[0].toStdString();
        EXPECT_EQ(WebFiles().size(), 7);
    }
    // So are the login and the password that the user typed.
    for (const auto& [user, password] :
         {std::pair{"visitor\r\nMKD evil", "secret"}, {"visitor", "se\ncret"}}) {
        WebChoices choices = ToServer("/site");
        choices.ftpUser = user;
        choices.ftpPassword = password;
        QStringList messages;
        EXPECT_TRUE(Failed(Publish(choices, &messages, 1)));
    }
    EXPECT_EQ(m_server.Commands(), std::vector<QString>());
    EXPECT_FALSE(QFileInfo::exists(m_server.Root() + "/evil"));
}

TEST_F(WebUpload, RefusesAnAddressThatIsNotFtp)
{
    QStringList messages;
    WebChoices choices = ToServer("/site");
    choices.ftpAddress = "http://127.0.0.1:1/site";
    EXPECT_TRUE(Failed(Publish(choices, &messages, 1)));
    EXPECT_EQ(WebFiles().size(), 7);

    // An address without a server can't even be read.
    messages.clear();
    choices.ftpAddress = "ftp:///site";
    EXPECT_EQ(Publish(choices, &messages, 1), E_INVALIDARG);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("Failed to send the album files to your Internet server.\n"));
    EXPECT_TRUE(messages[0].contains("The address is not valid.")) << messages[0].toStdString();
    EXPECT_EQ(WebFiles().size(), 7);
}

} // namespace
} // namespace tessaly
