#include "tests/plugins/inet/inet_fixture.h"

#include "shared/support/progress_dialog.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly::inet {
namespace {

using testkit::FtpServer;
using testkit::HomePath;
using testkit::ReadFile;
using testkit::WriteFile;

class FtpTest : public InetTest {
protected:
    FtpServer server;
};

TEST_F(FtpTest, UploadsTextAndBinaryFilesByteForByte)
{
    ASSERT_TRUE(QDir(server.Root()).mkpath("site/pages"));
    const QByteArray page = "<HTML>\r\n<BODY>A & B\r\n</BODY>\r\n</HTML>\r\n";
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary += static_cast<char>(i * 7 % 256);

    auto connection = session.ConnectFtp(QUrl(server.Url()), "visitor", "secret", nullptr);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(connection->SetCurrentDirectory("/site/pages"));
    ASSERT_TRUE(
        connection->PutFile(WriteFile(HomePath("album1.html"), page), "album1.html", TransferType::Ascii));
    ASSERT_TRUE(
        connection->PutFile(WriteFile(HomePath("photo.jpg"), binary), "photo.jpg", TransferType::Binary));

    EXPECT_EQ(ReadFile(server.Root() + "/site/pages/album1.html"), page);
    EXPECT_EQ(ReadFile(server.Root() + "/site/pages/photo.jpg"), binary);
    const auto commands = server.Commands();
    EXPECT_EQ(std::ranges::count(commands, "USER visitor"), 1) << "one connection";
    EXPECT_TRUE(std::ranges::count(commands, "EPSV") || std::ranges::count(commands, "PASV")) << "passive";
    EXPECT_TRUE(std::ranges::none_of(commands, [](const QString& command) {
        return command.startsWith("PORT") || command.startsWith("EPRT");
    }));
    // The path is taken from the server's root, not from the login's folder.
    const std::vector<QString> walk{"CWD /", "CWD site", "CWD pages"};
    EXPECT_NE(std::search(commands.begin(), commands.end(), walk.begin(), walk.end()), commands.end());
    const auto stored = std::ranges::find(commands, "STOR album1.html");
    ASSERT_NE(stored, commands.end());
    EXPECT_EQ(*(stored - 1), "TYPE A");
}

TEST_F(FtpTest, RefusalsCarryTheServersReply)
{
    auto connection = session.ConnectFtp(QUrl(server.Url()), "visitor", "secret", nullptr);
    ASSERT_TRUE(connection);
    try {
        connection->SetCurrentDirectory("/missing");
        ADD_FAILURE() << "a missing folder was entered";
    } catch (const CKVInetException& error) {
        EXPECT_EQ(error.Code(), InetError::ExtendedError);
        EXPECT_EQ(error.Text(), "550 No such file or directory.");
    }
    EXPECT_FALSE(QFileInfo::exists(server.Root() + "/missing"));

    // A refused upload leaves the connection fit for the next step, which sends nothing.
    ASSERT_TRUE(QDir(server.Root()).mkpath("site"));
    EXPECT_THROW(connection->PutFile(WriteFile(HomePath("site"), "<HTML>"), "site", TransferType::Ascii),
                 CKVInetException);
    const auto stores = [this] {
        return std::ranges::count_if(server.Commands(),
                                     [](const QString& command) { return command.startsWith("STOR"); });
    };
    const auto storesBefore = stores();
    EXPECT_TRUE(connection->SetCurrentDirectory("/site"));
    EXPECT_EQ(stores(), storesBefore);

    try {
        session.ConnectFtp(QUrl(server.Url()), "visitor", "wrong", nullptr);
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const CKVInetException& error) {
        EXPECT_EQ(error.Code(), InetError::ExtendedError);
        EXPECT_EQ(error.Text(), "530 Authentication failed.");
    }
    EXPECT_FALSE(server.Commands().empty());
    for (const QString& command : server.Commands())
        EXPECT_FALSE(command.contains("wrong")) << "the password was sent in the clear to the log";
}

TEST_F(FtpTest, MakesFoldersAndRefusesNamesWithLineEnds)
{
    ASSERT_TRUE(QDir(server.Root()).mkpath("site"));
    auto connection = session.ConnectFtp(QUrl(server.Url()), "visitor", "secret", nullptr);
    ASSERT_TRUE(connection);
    ASSERT_TRUE(connection->CreateDirectory("/site/new"));
    EXPECT_TRUE(QFileInfo(server.Root() + "/site/new").isDir());
    EXPECT_TRUE(connection->SetCurrentDirectory("/site/new"));

    for (const QString& name : {QString("x\r\nDELE album1.html"), QString("x\nRMD /site")}) {
        EXPECT_THROW(connection->CreateDirectory(name), CKVInetException);
        EXPECT_THROW(
            connection->PutFile(WriteFile(HomePath("page.html"), "<HTML>"), name, TransferType::Ascii),
            CKVInetException);
    }
    for (const QString& command : server.Commands())
        EXPECT_FALSE(command.startsWith("DELE") || command.startsWith("RMD")) << command.toStdString();
}

TEST_F(FtpTest, OnlyFtpAddressesConnect)
{
    for (const char* address : {"http://127.0.0.1/", "mailto:someone@velmora.example"}) {
        try {
            session.ConnectFtp(QUrl(address), "visitor", "secret", nullptr);
            ADD_FAILURE() << address;
        } catch (const CKVInetException& error) {
            EXPECT_EQ(error.Code(), InetError::IncorrectHandleType) << address;
        }
    }
}

TEST_F(FtpTest, StopDuringAWaitIsNoError)
{
    CDlgProgress progress(StringId::None, StringId::None, Animation::None, StopButton::Shown);
    testkit::StopNextProgressDialog();
    progress.Create();
    EXPECT_EQ(session.ConnectFtp(QUrl(server.Url()), "visitor", "secret", &progress), nullptr);

    progress.ResetCancel();
    auto connection = session.ConnectFtp(QUrl(server.Url()), "visitor", "secret", &progress);
    ASSERT_TRUE(connection);
    progress.reject();
    EXPECT_FALSE(connection->PutFile(WriteFile(HomePath("photo.jpg"), QByteArray(1 << 20, 'x')), "photo.jpg",
                                     TransferType::Binary));
    EXPECT_FALSE(std::ranges::count(server.Commands(), "STOR photo.jpg"));
}

TEST_F(FtpTest, FilesCanBeFetchedByFtpToo)
{
    WriteFile(server.Root() + "/photo.JPG", "not really a picture");
    QUrl address(server.Url("/photo.JPG"));
    address.setUserName("visitor");
    address.setPassword("secret");
    InetFetchRequest request{.url = address.toString()};
    ASSERT_TRUE(session.FetchToMemory(request));
    EXPECT_EQ(request.data, "not really a picture");
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(request.found, (ContentType{ContentClass::Image, ContentSubtype::Jpeg}));

    address.setPath("/none.html");
    InetFetchRequest missing{.url = address.toString()};
    const auto error = FetchError(session, missing);
    EXPECT_EQ(CodeOf(error), InetError::ExtendedError);
    EXPECT_EQ(error->Text(), "550 /none.html is not retrievable.");
}

} // namespace
} // namespace tessaly::inet
