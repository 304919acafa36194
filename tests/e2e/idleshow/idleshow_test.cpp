#include "platform/base/folders.h"
#include "shared/support/profile.h"
#include "shared/support/recent_libraries.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"

#include <QtEndian>

#include <xcb/xcb.h>

namespace tessaly {
namespace {

using namespace testkit;

class SaverProgram : public testing::Test {
protected:
    SaverProgram()
    {
        m_library.AddDeletedPicturesAlbum();
        m_library.AddStoredPicture("000", "deleted", kPictureSize, Qt::yellow);
        const QString first = m_library.AddAlbum("First");
        m_library.AddStoredPicture(m_library.AddAlbum("Second"), "blue", kPictureSize, Qt::blue);
        m_library.AddStoredPicture(first, "red", kPictureSize, Qt::red);
        m_library.AddStoredPicture(first, "green", kPictureSize, Qt::green);
        AddRecentLibrary(m_library.Path());
    }

    xcb_connection_t* X() const { return m_connection.get(); }
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(X())).data->root; }

    /// 'r', 'g', 'b' or 'y' for the colour of one of the pictures, else '?'.
    char PictureAt(std::int16_t x, std::int16_t y) const
    {
        const auto request = xcb_get_image(X(), XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), x, y, 1, 1, ~0U);
        const QScopedPointer<xcb_get_image_reply_t, QScopedPointerPodDeleter> image(
            xcb_get_image_reply(X(), request, nullptr));
        const QRgb pixel = qFromUnaligned<QRgb>(xcb_get_image_data(image.data())) & 0xF0F0F0;
        return QHash<QRgb, char>{{0xF00000, 'r'}, {0x00F000, 'g'}, {0x0000F0, 'b'}, {0xF0F000, 'y'}}.value(
            pixel, '?');
    }

    static void MovePointer(int x, int y)
    {
        testkit::Run("xdotool", {"mousemove", QString::number(x), QString::number(y)});
    }

    static bool EndsWell(const ChildProcess& saver)
    {
        return WaitUntil([&] { return saver.state() == QProcess::NotRunning; }) &&
               saver.exitStatus() == QProcess::NormalExit && saver.exitCode() == 0;
    }

private:
    static constexpr QSize kPictureSize{320, 240};

    TestLibrary m_library;
    PrivateDisplay m_display;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection{xcb_connect(nullptr, nullptr),
                                                                                xcb_disconnect};
};

TEST_F(SaverProgram, ShowsTheAlbumsInOrderUntilTheMouseMovesFourPixels)
{
    ProfileOf("Screen Saver").WriteInt("Settings", "Interval", 300);
    MovePointer(100, 100);
    ChildProcess saver(InstalledFile("idleshow"), {"/s"});

    // A busy machine may miss a picture, so whole rounds are watched for.
    std::string seen;
    const auto seesARound = [&] {
        if (const char picture = PictureAt(800, 500); picture != '?' && !seen.ends_with(picture))
            seen += picture;
        return seen.ends_with("rgbr");
    };
    ASSERT_TRUE(WaitUntil(seesARound)) << seen;
    EXPECT_EQ(seen.find('y'), std::string::npos);

    MovePointer(103, 97);
    seen.clear();
    ASSERT_TRUE(WaitUntil(seesARound)) << seen;
    MovePointer(104, 100);
    EXPECT_TRUE(EndsWell(saver));
}

// The window hears of the pointer only while it is on top and under it, so each start is watched the same
// way, and once with another program's window over the saver.
TEST_F(SaverProgram, EveryStartEndsAtTheFirstMoveOfFourPixels)
{
    for (const bool covered : {false, false, false, false, false, true}) {
        SCOPED_TRACE(covered ? "covered" : "plain");
        MovePointer(300, 300);
        ChildProcess saver(InstalledFile("idleshow"), {"/s"});
        const ScreenWindow window = ScreenWindow::WaitFor("Screen Saver");
        const xcb_window_t cover = xcb_generate_id(X());
        if (covered) {
            ASSERT_TRUE(WaitUntil([&] { return window.IsActive(); }));
            const std::uint32_t unmanaged = 1;
            xcb_create_window(X(), XCB_COPY_FROM_PARENT, cover, Root(), 250, 250, 100, 100, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                              &unmanaged);
            xcb_map_window(X(), cover);
            xcb_flush(X());
            MovePointer(302, 297); // the saver's own tolerance, where it cannot see
        }
        MovePointer(300, 304);
        EXPECT_TRUE(EndsWell(saver));
        if (covered) {
            xcb_destroy_window(X(), cover);
            xcb_flush(X());
        }
    }
}

TEST_F(SaverProgram, AKeyEndsIt)
{
    ChildProcess saver(InstalledFile("idleshow"), {"/s"});
    const ScreenWindow window = ScreenWindow::WaitFor("Screen Saver");
    ASSERT_TRUE(WaitUntil([&] { return window.IsActive(); }));
    testkit::Run("xdotool", {"key", "shift"});
    EXPECT_TRUE(EndsWell(saver));
}

TEST_F(SaverProgram, DrawsIntoAGivenWindowForAsLongAsThatLives)
{
    const xcb_window_t host = xcb_generate_id(X());
    const std::uint32_t unmanaged = 1;
    xcb_create_window(X(), XCB_COPY_FROM_PARENT, host, Root(), 100, 100, 200, 160, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT,
                      &unmanaged);
    xcb_map_window(X(), host);
    ASSERT_EQ(PictureAt(200, 180), '?');

    ChildProcess saver(InstalledFile("idleshow"), {"-window-id", "0x" + QString::number(host, 16)});
    ASSERT_TRUE(WaitUntil([&] { return PictureAt(200, 180) == 'r'; }));
    EXPECT_EQ(PictureAt(800, 500), '?');

    testkit::Run("xdotool", {"mousemove", "200", "180", "click", "1"});
    const std::uint32_t size[] = {800, 600};
    xcb_configure_window(X(), host, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    ASSERT_TRUE(WaitUntil([&] { return PictureAt(500, 400) != '?'; }));

    xcb_destroy_window(X(), host);
    xcb_flush(X());
    EXPECT_TRUE(EndsWell(saver));
}

} // namespace
} // namespace tessaly
