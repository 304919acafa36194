#include "album/plugin_host/plugin_album.h"
#include "platform/imaging/codec.h"
#include "plugins/netpublish/web_images.h"
#include "shared/database/field_names.h"
#include "shared/plugin/pi_picture.h"
#include "shared/support/profile.h"
#include "shared/support/version_info.h"
#include "tests/kit/desktop.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/plugins/netpublish/publish_fixture.h"

#include <QImage>
#include <QPainter>

namespace tessaly {
namespace {

using namespace testkit;

const QString kCredit =
    "<p></p><p><font size=-1>Created using <a href=\"https://www.velmora.example/tessaly/\">"
    "Tessaly</a> from <a href=\"https://www.velmora.example/\">Velmora</a></font><p>\r\n";

int Count(const QString& text, const QString& part)
{
    return static_cast<int>(text.count(part));
}

QSize ImageSize(const QString& path)
{
    return QImage(path).size();
}

using WebPages = PublishAlbum;

TEST_F(WebPages, WritesAOnePicturePageFragmentByFragment)
{
    AddJpeg("A & B", {64, 48}, "Bl\u00e5b\u00e6r <i>");
    EXPECT_EQ(Publish({.title = "Caf\u00e9 \"Trip\""}), S_OK);

    const QString generator = "Tessaly/" + CFileVersionInfo::Load().value().fileVersion;
    EXPECT_EQ(Page("album1.html"), "<html><head>\r\n<title>A &amp; B - Caf&#233; &quot;Trip&quot;</title>\r\n"
                                   "<meta name=\"GENERATOR\" content=\"" +
                                       generator +
                                       "\">\r\n</head>\r\n"
                                       "<body background=\"background.png\" text=\"#000000\">\r\n"
                                       "<table cellspacing=0 cellpadding=0><tr><td width=36></td><td>\r\n"
                                       "<h1>Caf&#233; &quot;Trip&quot;</h1>\r\n"
                                       "<h2>A &amp; B</h2><img src=\"picture1.jpg\" alt=\"A &amp; B\">\r\n"
                                       "<p>Bl&#229;b&#230;r &lt;i&gt;</p>\r\n" +
                                       kCredit + "</td></tr></table>\r\n</body></html>\r\n");
    EXPECT_EQ(WebFiles(),
              QStringList({"album1.html", "background.png", "leftbtn.png", "picture1.jpg", "rightbtn.png"}));
    ExpectLinksResolve();
}

TEST_F(WebPages, PutsSixteenSmallPicturesOnAPageAndLinksOnlyExistingPages)
{
    for (int number = 1; number <= 17; ++number)
        AddJpeg(QString("Beach %1").arg(number), {200, 150});
    EXPECT_EQ(Publish({.layout = WebLayout::ManySmallPictures, .style = 2}), S_OK);

    const QString first = Page("album1.html");
    EXPECT_EQ(Count(first, "<td><img src=\"picture"), 16);
    EXPECT_EQ(Count(first, "<tr align=center valign=bottom>"), 4);
    EXPECT_TRUE(first.contains("<title>Trip</title>"));
    EXPECT_TRUE(
        first.contains("<p><a href=\"album2.html\"><img src=\"rightbtn.png\" alt=\"Next\"></a>\r\n</p>"));
    EXPECT_FALSE(first.contains("Previous"));
    EXPECT_TRUE(first.contains("<td><b>Beach 16</b></td>"));

    const QString second = Page("album2.html");
    EXPECT_TRUE(second.contains("<title>Trip - Page 2</title>"));
    EXPECT_TRUE(second.contains("<tr align=center valign=bottom>\r\n"
                                "<td><img src=\"picture17.jpg\" alt=\"Beach 17\"></td>\r\n"
                                "<td><img src=\"thing.png\">\r\n</td>\r\n</tr>\r\n"
                                "<tr align=center valign=top>\r\n<td><b>Beach 17</b></td>\r\n</tr>\r\n"));
    EXPECT_TRUE(
        second.contains("<p><a href=\"album1.html\"><img src=\"leftbtn.png\" alt=\"Previous\"></a>\r\n</p>"));
    EXPECT_FALSE(second.contains("Next"));
    EXPECT_FALSE(QFileInfo::exists(WebPath("album3.html")));
    EXPECT_LE(ImageSize(WebPath("picture1.jpg")).width(), 110);
    ExpectLinksResolve();
}

TEST_F(WebPages, LinksPicturePagesAndIndexPagesBothWays)
{
    AddJpeg("A & B");
    AddJpeg("");
    AddJpeg("c");
    EXPECT_EQ(Publish({.title = "", .layout = WebLayout::IndexWithLinks, .style = 3}), S_OK);

    const QString picture = Page("album1.html");
    EXPECT_TRUE(picture.contains("<title>A &amp; B</title>"));
    EXPECT_TRUE(
        picture.contains("<p><a href=\"albumindex1.html\"><img src=\"homebtn.png\" alt=\"Picture index\">"
                         "</a>\r\n<a href=\"album2.html\">"));
    EXPECT_TRUE(Page("album2.html").contains("<img src=\"picture2.jpg\">\r\n"));

    const QString index = Page("albumindex1.html");
    EXPECT_TRUE(index.contains("<title>Trip</title>"));
    EXPECT_FALSE(index.contains("<h1>"));
    EXPECT_FALSE(index.contains("Picture index"));
    EXPECT_TRUE(index.contains("<b><p>Click on a small image to see it full size.</p>\r\n</b>"));
    EXPECT_TRUE(
        index.contains("<td><a href=\"album1.html\"><img src=\"small1.jpg\" alt=\"A &amp; B\"></a></td>"));
    EXPECT_TRUE(index.contains("<td><a href=\"album1.html\"><b>A &amp; B</b></a></td>"));
    EXPECT_TRUE(index.contains("<td><a href=\"album2.html\"><img src=\"small2.jpg\"></a></td>"));
    EXPECT_TRUE(index.contains("<td><a href=\"album2.html\"></a></td>"));
    ExpectLinksResolve();
}

TEST_F(WebPages, WritesNamedDataFieldsAndTheDescriptionOnlyOnTheFirstIndexPage)
{
    const SettingsFile profile = ProfileOf("Web Album");
    profile.WriteInt("Settings", "NumFields", 2);
    profile.WriteInt("Settings", "Field0", static_cast<int>(PIField::Name));
    profile.WriteInt("Settings", "Field1", static_cast<int>(PIField::Description));
    AddJpeg("P1", {64, 48}, "Sun & sea");
    for (int number = 2; number <= 17; ++number)
        AddJpeg(QString("P%1").arg(number));
    // Style 3 writes bold texts and has a decoration.
    EXPECT_EQ(Publish({.description = "Two weeks", .layout = WebLayout::IndexWithLinks, .style = 3}), S_OK);
    const QString nameField = m_doc.FieldNames().GetFieldName(DataFieldId::Name);
    const QString descriptionField = m_doc.FieldNames().GetFieldName(DataFieldId::Description);

    const QString first = Page("album1.html");
    EXPECT_TRUE(first.contains(
        "<h1>Trip</h1>\r\n<h2>P1</h2><img src=\"picture1.jpg\" alt=\"P1\">\r\n<img src=\"thing.png\">\r\n"
        "<p><b>" +
        nameField + ": P1</b></p>\r\n<p><b>" + descriptionField +
        ": Sun &amp; sea</b></p>\r\n"
        "<p><a href=\"albumindex1.html\"><img src=\"homebtn.png\" alt=\"Picture index\"></a>\r\n"
        "<a href=\"album2.html\"><img src=\"rightbtn.png\" alt=\"Next\"></a>\r\n</p>\r\n<b>" +
        kCredit + "</b><img src=\"thing.png\">\r\n</td></tr></table>\r\n"))
        << first.toStdString();
    EXPECT_FALSE(first.contains("Two weeks"));
    EXPECT_FALSE(Page("album2.html").contains(descriptionField + ":"));
    EXPECT_TRUE(Page("album17.html")
                    .contains("<p><a href=\"album16.html\"><img src=\"leftbtn.png\" alt=\"Previous\"></a>\r\n"
                              "<a href=\"albumindex1.html\"><img src=\"homebtn.png\" alt=\"Picture index\">"
                              "</a>\r\n</p>\r\n"));

    EXPECT_TRUE(Page("albumindex1.html")
                    .contains("<h1>Trip</h1>\r\n<p><b>Two weeks</b></p>\r\n"
                              "<b><p>Click on a small image to see it full size.</p>\r\n</b>"
                              "<table width=500>\r\n<tr align=center valign=bottom>\r\n"));
    const QString second = Page("albumindex2.html");
    EXPECT_TRUE(second.contains("<title>Trip</title>"));
    EXPECT_FALSE(second.contains("Two weeks"));
    EXPECT_TRUE(second.contains(
        "<td><a href=\"album17.html\"><img src=\"small17.jpg\" alt=\"P17\"></a></td>\r\n"
        "<td><img src=\"thing.png\">\r\n</td>\r\n</tr>\r\n<tr align=center valign=top>\r\n"
        "<td><a href=\"album17.html\"><b>P17</b></a></td>\r\n</tr>\r\n</table>\r\n"
        "<p><a href=\"albumindex1.html\"><img src=\"leftbtn.png\" alt=\"Previous\"></a>\r\n</p>\r\n"));
    ExpectLinksResolve();
}

TEST_F(WebPages, ColoursTheBodyAsTheStyleSays)
{
    AddJpeg("a");
    const std::pair<int, QString> styles[] = {
        {0, R"(<body background="background.png" text="#000000">)"},
        {10, R"(<body background="background.png" text="#FFFFFF" link="#BD6AB5" vlink="#88B1FF">)"},
    };
    for (const auto& [style, body] : styles) {
        EXPECT_EQ(Publish({.style = style}), S_OK);
        EXPECT_TRUE(Page("album1.html").contains(body + "\r\n")) << style;
    }
}

TEST_F(WebPages, DressesTheCustomStyleInTheUsersOwnBackgroundAndColours)
{
    AddJpeg("a");
    const SettingsFile profile = ProfileOf("Web Album");
    profile.WriteString("Settings", "CustomBgFile", WritePhoto(HomePath("mine.bmp"), {40, 30}));
    profile.WriteInt("Settings", "CustomTextColor", 0x332211);
    profile.WriteInt("Settings", "CustomTextBold", 1);
    EXPECT_EQ(Publish({.style = -1}), S_OK);

    const QStringList background = m_web.entryList({"background.*"});
    ASSERT_EQ(background.size(), 1);
    EXPECT_EQ(ImageSize(WebPath(background[0])), QSize(40, 30));
    const QString page = Page("album1.html");
    EXPECT_TRUE(page.contains("<body background=\"" + background[0] +
                              "\" text=\"#112233\" link=\"#0000FF\" vlink=\"#800080\">\r\n"));
    EXPECT_TRUE(page.contains("<b><p></p><p><font size=-1>Created using"));
    ExpectLinksResolve();
}

TEST_F(WebPages, ShrinksAndFramesLargePicturesAndKeepsWebFormats)
{
    AddJpeg("large", {640, 480});
    AddPng("small", {100, 50});
    m_library.AddLinkedPicture(m_albumId, WritePhoto(HomePath("other.bmp"), {300, 200}));
    EXPECT_EQ(Publish({.layout = WebLayout::IndexWithLinks, .style = 1}), S_OK);

    EXPECT_EQ(ImageSize(WebPath("picture1.jpg")), QSize(433, 333));
    EXPECT_EQ(ImageSize(WebPath("picture2.png")), QSize(132, 82));
    const QStringList converted = m_web.entryList({"picture3.*"});
    ASSERT_EQ(converted.size(), 1);
    EXPECT_TRUE(converted[0] == "picture3.jpg" || converted[0] == "picture3.gif")
        << converted[0].toStdString();
    EXPECT_EQ(ImageSize(WebPath(converted[0])), QSize(300 + 32, 200 + 32));

    const QSize small = ImageSize(WebPath("small1.jpg"));
    EXPECT_EQ(small.width(), 110);
    EXPECT_NEAR(small.height(), 82.5, 1);
    EXPECT_EQ(ImageSize(WebPath("small2.png")), QSize(100, 50));

    // A white mount with a black outline four pixels in, all round.
    const QImage framed(WebPath("picture1.jpg"));
    for (const QPoint outline : {QPoint(4, 166), QPoint(428, 166), QPoint(216, 4), QPoint(216, 328)})
        EXPECT_LT(qGray(framed.pixel(outline)), 100) << outline.x() << "," << outline.y();
    for (const QPoint mount : {QPoint(1, 166), QPoint(10, 166), QPoint(216, 10)})
        EXPECT_GT(qGray(framed.pixel(mount)), 200) << mount.x() << "," << mount.y();
    ExpectLinksResolve();
}

TEST_F(WebPages, KeepsATransparentColourAsAGif)
{
    QImage pixels(20, 10, QImage::Format_RGB888);
    pixels.fill(Qt::green);
    QPainter(&pixels).fillRect(0, 0, 10, 10, Qt::red);
    imaging::Bitmap bitmap = imaging::Bitmap::FromImage(pixels);
    bitmap.transparentColor = imaging::TransparentColor{qRgb(255, 0, 0)};
    Load(m_albumId);
    CPlugInAlbum album(m_doc, nullptr);
    CPIPicture picture{CPicture(bitmap)};

    const auto image = MakeWebImage(picture, album, {.limits = {500, 333}});
    ASSERT_TRUE(image);
    EXPECT_EQ(WebImageExtension(image->format), ".gif");
    const QImage gif = QImage::fromData(image->bytes, "GIF");
    EXPECT_EQ(qAlpha(gif.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(gif.pixel(15, 5)), 255);
}

// Only GIF, PNG and plain JPEG go out as they are; a camera's photo, an Exif JPEG, becomes one of them.
TEST_F(WebPages, ConvertsACamerasPhotoIntoAFormatOfTheWeb)
{
    Load(m_albumId);
    CPlugInAlbum album(m_doc, nullptr);
    for (const imaging::Format format : {imaging::Format::ExifJpeg, imaging::Format::ExifJpeg420}) {
        const QByteArray photo = imaging::Encode(PhotoBitmap({64, 48}), {.format = format, .factor = 10});
        ASSERT_EQ(imaging::ReadFileInfo(photo).format, format);
        EXPECT_EQ(WebImageExtension(format), "");
        CPIPicture picture{PictureOfBytes(photo, PicStorage::Jpeg)};

        const auto image = MakeWebImage(picture, album, {.limits = {500, 333}});
        ASSERT_TRUE(image);
        EXPECT_NE(image->bytes, photo);
        const imaging::FileInfo written = imaging::ReadFileInfo(image->bytes);
        EXPECT_EQ(written.format, image->format);
        EXPECT_EQ(written.size, QSize(64, 48));
        EXPECT_THAT(WebImageExtension(image->format).toStdString(), testing::AnyOf(".jpg", ".gif"));
    }
}

TEST_F(WebPages, LeavesOutPicturesThatFailWithoutADeadLink)
{
    AddJpeg("a");
    AddJpeg("b");
    AddBroken("c");
    QStringList messages;
    EXPECT_EQ(Publish({}, &messages, 1), S_OK);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(Page("album1.html").contains("album2.html"));
    EXPECT_FALSE(Page("album2.html").contains("alt=\"Next\""));
    EXPECT_FALSE(QFileInfo::exists(WebPath("album3.html")));
    ExpectLinksResolve();
}

TEST_F(WebPages, FailsWhenNoPictureCouldBeMade)
{
    AddBroken("a");
    QDir().mkpath(WebPath());
    WriteFile(WebPath("picture1.jpg"), "earlier run");
    QStringList messages;
    EXPECT_EQ(Publish({}, &messages, 1), E_FAIL);
    EXPECT_EQ(m_web.entryList({"*.html"}), QStringList());
    // A picture that could not be made leaves the file of an earlier run whole.
    EXPECT_EQ(ReadFile(WebPath("picture1.jpg")), "earlier run");
}

TEST_F(WebPages, TellsOnceThatThereIsNothingToPublish)
{
    QStringList messages;
    EXPECT_EQ(Publish({}, &messages, 1), E_FAIL);
    EXPECT_EQ(messages, QStringList({"There are no pictures to publish."}));
    EXPECT_FALSE(m_web.exists());
}

TEST_F(WebPages, StopsAndKeepsWhatItWrote)
{
    AddJpeg("a");
    StopNextProgressDialog();
    EXPECT_EQ(Publish({}), E_ABORT);
    EXPECT_EQ(m_web.entryList({"*.html"}), QStringList());
}

TEST_F(WebPages, GoesOnWithoutADesktopFolder)
{
    AddJpeg("a");
    QStringList messages;
    EXPECT_EQ(Publish({.makeShortcut = true}, &messages, 1), S_OK);
    EXPECT_EQ(messages, QStringList({"Failed to create shortcut"}));
    EXPECT_TRUE(QFileInfo::exists(WebPath("album1.html")));
}

TEST_F(WebPages, ReplacesAnOldSiteAndShowsItsFirstPage)
{
    AddJpeg("a");
    WriteFile(WebPath("picture1.jpg"), "old");
    FakeDesktopProgram opener("xdg-open");
    EXPECT_EQ(Publish({.viewWithBrowser = true}), S_OK);
    EXPECT_EQ(opener.TakeArguments(),
              QStringList({QUrl::fromLocalFile(WebPath("album1.html")).toString(QUrl::FullyEncoded)}));
    EXPECT_FALSE(QImage(WebPath("picture1.jpg")).isNull());
}

TEST_F(WebPages, RemovesWhatTheEarlierRunWroteAndThisOneDoesNotButNoFileOfTheUsers)
{
    for (const char* name : {"a", "b", "c"})
        AddJpeg(name);
    ASSERT_EQ(Publish({.layout = WebLayout::IndexWithLinks}), S_OK);
    const QStringList earlier = WebFiles();
    ASSERT_TRUE(earlier.contains("albumindex1.html") && earlier.contains("small3.jpg"))
        << earlier.join(" ").toStdString();
    // Some of the user's own files carry names that the publisher makes.
    WriteFile(WebPath("notes.txt"), "mine");
    WriteFile(WebPath("picture9.jpg"), "mine");
    WriteFile(WebPath("small7.gif"), "mine");
    WriteFile(WebPath("album9.html"), "<html><head><title>Mine</title></head><body><img src=\"picture9.jpg\">"
                                      "<img src=\"small7.gif\"></body></html>");
    ASSERT_EQ(m_doc.RemovePictures({Id('c')}, Disposal::Delete), 1);

    ASSERT_EQ(Publish({}), S_OK);
    EXPECT_EQ(WebFiles(), QStringList({"album1.html", "album2.html", "album9.html", "background.png",
                                       "leftbtn.png", "notes.txt", "picture1.jpg", "picture2.jpg",
                                       "picture9.jpg", "rightbtn.png", "small7.gif"}));
    ExpectLinksResolve();
}

// A link under a name of the site's would otherwise have the run write over a file outside its folder.
TEST_F(WebPages, WritesItsFilesInItsFolderAndNotThroughLinks)
{
    AddJpeg("a");
    ASSERT_TRUE(QDir().mkpath(WebPath()));
    const QString page = WriteFile(HomePath("page.html"), "mine");
    const QString photo = WriteFile(HomePath("photo.jpg"), "mine");
    ASSERT_TRUE(QFile::link(page, WebPath("album1.html")));
    ASSERT_TRUE(QFile::link(photo, WebPath("picture1.jpg")));

    ASSERT_EQ(Publish({}), S_OK);
    EXPECT_EQ(ReadFile(page), "mine");
    EXPECT_EQ(ReadFile(photo), "mine");
    for (const char* name : {"album1.html", "picture1.jpg"})
        EXPECT_FALSE(QFileInfo(WebPath(name)).isSymLink()) << name;
    EXPECT_FALSE(QImage(WebPath("picture1.jpg")).isNull());
    ExpectLinksResolve();
}

TEST_F(WebPages, NamesThePageThatCannotBeWritten)
{
    AddJpeg("a");
    QDir().mkpath(WebPath("album1.html"));
    QStringList messages;
    EXPECT_TRUE(Failed(Publish({}, &messages, 1)));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(WebPath("album1.html"))) << messages[0].toStdString();
}

} // namespace
} // namespace tessaly
