#include "tests/plugins/inet/inet_fixture.h"

#include <QDir>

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
    const auto stored = std::ranges::find(commands, "STOR album1.html");
    ASSERT_NE(stored, commands.end());
    EXPECT_EQ(*(stored - 1), "TYPE A");
}

} // namespace
} // namespace tessaly::inet
