#include "platform/automation/running_objects.h"
#include "shared/automation/servers.h"
#include "shared/slide_show/slide_props.h"
#include "shared/slide_show/slide_show_driver.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/sound/sound_card.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QRadioButton>

namespace tessaly {
namespace {

using namespace testkit;
using automation::SlideShowProxy;

class FakeScreenSaver : public QDBusVirtualObject {
public:
    FakeScreenSaver()
    {
        QDBusConnection::sessionBus().registerVirtualObject("/org/freedesktop/ScreenSaver", this);
        QDBusConnection::sessionBus().registerService("org.freedesktop.ScreenSaver");
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        constexpr uint kCookie = 7;
        inhibited = call.member() != "UnInhibit" || call.arguments().value(0) != kCookie;
        return bus.send(call.createReply(kCookie));
    }

    std::atomic<bool> inhibited = false;
};

class SlideProgram : public testing::Test {
protected:
    SlideProgram() { UseSessionBus(); }

    ~SlideProgram() override
    {
        CSlideShowDriver().Close();
        EXPECT_TRUE(HasEnded());
    }

    static bool HasEnded()
    {
        return WaitUntil([] { return automation::RunningObjects("SlideShow").isEmpty(); });
    }

    static bool Shows(QColor color)
    {
        return WaitUntil([&] {
            const QImage screen =
                QImage::fromData(testkit::Run("import", {"-silent", "-window", "root", "bmp:-"}));
            return bool(ColorsMatch(screen.pixelColor(screen.rect().center()), color, 8));
        });
    }

    PrivateDisplay m_display;
    TestLibrary m_library;
    QString m_album = m_library.AddAlbum("Trip");
};

TEST_F(SlideProgram, ShowsTheTwoGoodPicturesOfThreeAndEnds)
{
    // There is no sound card here: the show says so once, and goes on.
    m_library.AddPicture(m_album, JpegPicture({64, 48}, Qt::red),
                         {.audioFile = WriteTone(HomePath("a.wav"), 440, 1)});
    m_library.AddPicture(m_album, PictureOfBytes("no picture"));
    m_library.AddStoredPicture(m_album, "blue", {64, 48}, Qt::blue);
    const FakeScreenSaver saver;
    const SlideShowProxy show(StartServer("SlideShow"));
    const QVariantMap defaults = show.GetProperties();
    EXPECT_EQ(defaults["Delay"], 5000);
    EXPECT_EQ(qdbus_cast<QList<int>>(defaults["DataFields"]), (QList{0, 4}));
    try {
        show.SetProperties({{"DataFields", QVariant::fromValue(QList{3, 9999})}, {"Delay", 1000}});
        ADD_FAILURE() << "an id that is no data field was taken";
    } catch (const Error& error) {
        EXPECT_EQ(error.Code(), MakeResult(0x80070057));
    }
    const QVariantMap kept = show.GetProperties();
    EXPECT_EQ(kept["Delay"], 5000);
    EXPECT_EQ(qdbus_cast<QList<int>>(kept["DataFields"]), (QList{0, 4}));

    show.SetProperties({{"Delay", 1'000'000}, {"PlaySounds", true}});
    ASSERT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    ScreenWindow::WaitFor("^Tessaly Slide Show$").Keys({"Return"});
    EXPECT_EQ(show.GetAlbumID(), m_album);
    EXPECT_TRUE(Shows(Qt::red));
    EXPECT_TRUE(WaitUntil([&] { return saver.inhibited.load(); }));
    const ScreenWindow window = ScreenWindow::WaitFor("^Trip");
    window.Keys({"Right"});
    EXPECT_TRUE(Shows(Qt::blue));
    EXPECT_EQ(m_library.Sql("BEGIN EXCLUSIVE; COMMIT; PRAGMA wal_checkpoint(TRUNCATE)"), "0|0|0");

    window.Keys({"space"});
    EXPECT_TRUE(WaitUntil([&] { return !saver.inhibited; }));
    show.SetProperties({{"Delay", 0}});
    EXPECT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    EXPECT_TRUE(HasEnded());
}

TEST_F(SlideProgram, AnEmptyAlbumEndsItAfterAMessageThatHoldsUpNoCall)
{
    const SlideShowProxy show(StartServer("SlideShow"));
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    EXPECT_LT(answered.elapsed(), 1000);
    ScreenWindow::WaitFor("^Tessaly Slide Show$").Keys({"Return"});
    EXPECT_TRUE(HasEnded());
}

TEST_F(SlideProgram, AMissingDatabaseFailsAndIsNotMade)
{
    const QString missing = HomePath("missing.mdb");
    EXPECT_EQ(SlideShowProxy(StartServer("SlideShow")).ShowAlbum(missing, m_album, {}),
              MakeResult(0x80004005));
    ExpectDialog([](QDialog& options) { Press(options); });
    ScreenWindow::WaitFor("^Tessaly Slide Show$").Keys({"Return"});
    EXPECT_FALSE(CSlideShowDriver().StartShow(missing, m_album, {}, {}));
    EXPECT_EQ(TakeMessages(), "Failed to start the slide show");
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(SlideProgram, ALockedLibraryIsRefusedAsBusyAtOnceWithoutAQuestion)
{
    m_library.AddStoredPicture(m_album, "green", {64, 48}, Qt::green);
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // as an archive, or an older library
    const SlideShowProxy show(StartServer("SlideShow"));
    LockHolder other(m_library.Path());
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), MakeResult(0x800400AA));
    EXPECT_LT(answered.elapsed(), 1000);

    other.Release();
    EXPECT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    EXPECT_TRUE(Shows(Qt::green));
}

TEST_F(SlideProgram, WhileItsOptionsAreOpenItIsBusyAndTheDriverNeitherFailsNorEndsIt)
{
    m_library.AddStoredPicture(m_album, "green", {64, 48}, Qt::green);
    const SlideShowProxy show(StartServer("SlideShow"));
    show.SetProperties({{"Delay", 1'000'000}});
    ASSERT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    const ScreenWindow window = ScreenWindow::WaitFor("^Trip");
    window.Keys({"Return", "alt+s", "o"});
    const ScreenWindow options = ScreenWindow::WaitFor("^Slide Show Options$");

    try {
        show.SetProperties({{"Delay", 2000}});
        ADD_FAILURE() << "taken";
    } catch (const Error& error) {
        EXPECT_EQ(error.Code(), MakeResult(0x800400AA));
    }
    EXPECT_EQ(show.GetProperties()["Delay"], 1'000'000);

    ExpectDialog([](QDialog& ours) { Press(ours); });
    StopNextProgressDialog();
    EXPECT_FALSE(CSlideShowDriver().StartShow(m_library.Path(), m_album, "Trip", {}));
    EXPECT_EQ(TakeMessages(), "");
    options.Keys({"Escape"});
    ASSERT_TRUE(options.WaitUntilGone());
    EXPECT_EQ(show.ShowAlbum(m_library.Path(), m_album, "Trip"), S_OK);
    EXPECT_TRUE(Shows(Qt::green));
    EXPECT_TRUE(show.IsRunning());
}

TEST_F(SlideProgram, TheDriverReusesARunningShowAndStartsAnotherAfterItsEnd)
{
    m_library.AddStoredPicture(m_album, "green", {64, 48}, Qt::green);
    CSlideShowDriver driver;
    for (const bool end : {false, true, false}) {
        ExpectDialog([](QDialog& options) {
            Child<QRadioButton>(options, "manual").click();
            Press(options);
        });
        ASSERT_TRUE(driver.StartShow(m_library.Path(), m_album, "Trip", {}));
        EXPECT_TRUE(Shows(Qt::green));
        EXPECT_EQ(automation::RunningObjects("SlideShow").size(), 1);
        if (end) {
            ScreenWindow::WaitFor("^Trip").Keys({"Escape"});
            EXPECT_TRUE(HasEnded());
        }
    }

    ExpectDialog([](QDialog& options) {
        EXPECT_TRUE(Child<QRadioButton>(options, "manual").isChecked());
        options.reject();
    });
    EXPECT_FALSE(driver.StartShow(m_library.Path(), m_album, "Trip", {}));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_TRUE(driver.Connect(CSlideShowDriver::IfNotRunning::Fail));
}

} // namespace
} // namespace tessaly
