#include "tests/kit/pictures/pictures.h"
#include "tests/plugins/inet/inet_fixture.h"

namespace tessaly::inet {
namespace {

using testkit::WebAnswer;
using testkit::WebServer;

class FetchTest : public InetTest {
protected:
    WebServer server;
};

TEST_F(FetchTest, FetchesPagesAndPicturesWithTheirClass)
{
    const QByteArray page = "<html><body>A page</body></html>";
    const QByteArray jpeg = testkit::JpegBytes(testkit::PhotoBitmap({64, 48}));
    server.Put("/page.html", page, "text/html; charset=iso-8859-1");
    server.Put("/photo.jpg", jpeg, "image/jpeg");

    InetFetchRequest html{.url = server.Url("/page.html")};
    ASSERT_TRUE(session.FetchToMemory(html));
    EXPECT_EQ(html.data, page);
    EXPECT_EQ(html.status, 200);
    EXPECT_EQ(html.found, (ContentType{ContentClass::Text, ContentSubtype::Html}));
    EXPECT_TRUE(html.finalUrl.isEmpty());

    InetFetchRequest picture{.url = server.Url("/photo.jpg"), .accept = {{ContentClass::Image}}};
    ASSERT_TRUE(session.FetchToMemory(picture));
    EXPECT_EQ(picture.data, jpeg);
    EXPECT_EQ(picture.found, (ContentType{ContentClass::Image, ContentSubtype::Jpeg}));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/page.html");
    EXPECT_EQ(requests[0].headers["accept"], "*/*");
    EXPECT_TRUE(requests[0].headers["user-agent"].startsWith("Web Crawl/"));
    EXPECT_FALSE(requests[0].headers.contains("if-modified-since"));
}

} // namespace
} // namespace tessaly::inet
