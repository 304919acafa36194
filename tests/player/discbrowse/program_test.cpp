// The disc browser itself, on a screen of its own.

#include "tests/e2e/kit/screen.h"
#include "tests/kit/pictures/pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <chrono>
#include <thread>

namespace tessaly {
namespace {

using namespace testkit;

QString Program()
{
    return ToolPath("../bin/discbrowse");
}

TEST(DiscBrowserProgram, ShowsTitlesAndTurnsRoundBothWays)
{
    WritePhoto(HomePath("disc/Pics/one.jpg"), {320, 240}, 1);
    WritePhoto(HomePath("disc/Pics/two.jpg"), {240, 320}, 2);
    WritePhoto(HomePath("disc/Pics/Three.JPG"), {300, 200}, 3);
    // Written on another system: CP1252, CRLF, backslashes and other capitals than the files have.
    WriteFile(HomePath("disc/DISCBROWSE.NDX"),
              "[CDIndex]\r\nFileCount=3\r\nDelay=60000\r\n[File1]\r\nFile=PICS\\ONE.JPG\r\nFieldCount=1\r\n"
              "Field1=Title||Sea\r\n[File2]\r\nFile=pics\\Two.jpg\r\n[File3]\r\nFile=PICS\\three.jpg\r\n"
              "FieldCount=2\r\nField1=Place||Quay\r\nField2=Title||Caf\xe9\r\n");

    const PrivateDisplay display;
    ChildProcess program(Program(), {HomePath("disc/discbrowse.ndx")});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse - Sea$");
    window.Keys({"Left"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Tessaly DiscBrowse - Caf\u00e9"; }));
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Tessaly DiscBrowse - Sea"; }));
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Tessaly DiscBrowse"; })); // the second has no title
    program.kill();
}

TEST(DiscBrowserProgram, LeavesFullScreenOnALeftOrRightClickOnly)
{
    WritePhoto(HomePath("disc/one.jpg"), {320, 240}, 1);
    WriteFile(HomePath("disc/DISCBROWSE.NDX"), "[CDIndex]\nFileCount=1\n[File1]\nFile=one.jpg\n");
    const PrivateDisplay display;
    ChildProcess program(Program(), {HomePath("disc/DISCBROWSE.NDX")});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse$");
    const QRect framed = window.Geometry();
    window.Keys({"F2"});
    ASSERT_TRUE(WaitUntil([&] { return window.Geometry().width() > framed.width(); }));
    const QRect full = window.Geometry();
    const QPoint middle(full.width() / 2, full.height() / 2);
    window.Activate();
    const QPoint at = window.ToScreen(middle);
    testkit::Run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "2"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // time enough for a wrong answer to show
    EXPECT_EQ(window.Geometry(), full);
    window.Click(middle, Qt::RightButton);
    EXPECT_TRUE(WaitUntil([&] { return window.Geometry().width() == framed.width(); }));
    program.kill();
}

// The name typed gets its ending only after the chooser closes: the question is about the name written. No
// to it goes back to the chooser.
TEST(DiscBrowserProgram, SaveAsAsksBeforeReplacingTheFileItWrites)
{
    WritePhoto(HomePath("disc/one.jpg"), {320, 240}, 1);
    WriteFile(HomePath("disc/DISCBROWSE.NDX"), "[CDIndex]\nFileCount=1\n[File1]\nFile=one.jpg\n");
    WriteFile(HomePath("disc/copy.JPG"), "kept");
    const PrivateDisplay display;
    ChildProcess program(Program(), {HomePath("disc/DISCBROWSE.NDX")});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse$");
    const QByteArray picture = ReadFile(HomePath("disc/one.jpg"));
    const struct {
        const char* answer;
        QByteArray kept;
    } answers[] = {{"Escape", "kept"}, {"Return", picture}};
    for (const auto& [answer, kept] : answers) {
        SCOPED_TRACE(answer);
        window.Click({250, 20}); // Save As, the seventh button
        const ScreenWindow chooser = ScreenWindow::WaitFor("^Save As\\.\\.\\.$");
        chooser.Keys({"ctrl+a"});
        chooser.Type("copy");
        ASSERT_TRUE(ReplacesThroughTheChooser(window, chooser, "^Save As\\.\\.\\.$", answer));
        EXPECT_TRUE(WaitUntil([&] { return ReadFile(HomePath("disc/copy.JPG")) == kept; }));
    }
    EXPECT_FALSE(QFile::exists(HomePath("disc/copy")));
    program.kill();
}

// The pure white of the captions on the screen, as another program takes it.
int WhitePixelsOnTheScreen()
{
    const QImage screen = QImage::fromData(testkit::Run("import", {"-window", "root", "png:-"}), "PNG");
    int white = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            white += screen.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    return white;
}

// A field's '@' is a character like any other, and whatever follows it is shown too.
TEST(DiscBrowserProgram, ShowsFieldsAsTheyAreWritten)
{
    WritePhoto(HomePath("disc/one.jpg"), {320, 240}, 1);
    WriteFile(HomePath("disc/DISCBROWSE.NDX"), "[CDIndex]\nFileCount=2\n[File1]\nFile=one.jpg\nFieldCount=1\n"
                                               "Field1=Place||Ort\n[File2]\nFile=one.jpg\nFieldCount=1\n"
                                               "Field1=Place||Ort @ Zeit @C1 x\n");
    const PrivateDisplay display;
    ChildProcess program(Program(), {HomePath("disc/DISCBROWSE.NDX")});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse$", program.processId());
    const int uncaptioned = WhitePixelsOnTheScreen();
    window.Click({364, 20}); // Options
    const ScreenWindow options = ScreenWindow::WaitFor("^Options$");
    options.Click({40, 78}); // Show data fields
    options.Keys({"Return"});
    ASSERT_TRUE(options.WaitUntilGone());
    int shortCaption = 0;
    ASSERT_TRUE(WaitUntil([&] { return (shortCaption = WhitePixelsOnTheScreen()) > uncaptioned; }));
    window.Keys({"Right"});
    // Five times the characters of "Ort" take well over twice its white.
    EXPECT_TRUE(
        WaitUntil([&] { return WhitePixelsOnTheScreen() - uncaptioned > 2 * (shortCaption - uncaptioned); }));
    program.kill();
}

TEST(DiscBrowserProgram, OptionsTellAWrongDelayOverThemselvesAndStay)
{
    WritePhoto(HomePath("disc/one.jpg"), {320, 240}, 1);
    WriteFile(HomePath("disc/DISCBROWSE.NDX"),
              "[CDIndex]\nFileCount=1\n[File1]\nFile=one.jpg\nFieldCount=1\nField1=Title||Sea\n");
    const PrivateDisplay display;
    ChildProcess program(Program(), {HomePath("disc/DISCBROWSE.NDX")});
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly DiscBrowse - Sea$");
    window.Click({364, 20}); // Options, the tenth button
    const ScreenWindow options = ScreenWindow::WaitFor("^Options$");
    options.Keys({"ctrl+a"});
    options.Type("3601");
    testkit::Run("xdotool", {"mousemove", "0", "0"});
    ASSERT_TRUE(RefusesOverItself(options, "^Tessaly DiscBrowse$"));
    options.Keys({"ctrl+a"});
    options.Type("0");
    options.Keys({"Return"});
    EXPECT_TRUE(options.WaitUntilGone());
    program.kill();
}

TEST(DiscBrowserProgram, RefusesIndexesItCannotShowWithAWarning)
{
    WriteFile(HomePath("empty.ndx"), "[CDIndex]\nFileCount=2\n[File1]\nFile=\n");
    WritePhoto(HomePath("broken/real.jpg"));
    WriteFile(HomePath("broken/bad.jpg"), "not a picture");
    WriteFile(HomePath("broken/index.ndx"), "[CDIndex]\nFileCount=1\n[File1]\nFile=bad.jpg\n");
    QDir().mkpath(HomePath("folder/picture.jpg"));
    WriteFile(HomePath("folder/index.ndx"), "[CDIndex]\nFileCount=1\n[File1]\nFile=picture.jpg\n");
    WriteFile(HomePath("gone/index.ndx"), "[CDIndex]\nFileCount=1\n[File1]\nFile=missing.jpg\n");
    WritePhoto(HomePath("secret.jpg"));
    WriteFile(HomePath("escape/index.ndx"), "[CDIndex]\nFileCount=1\n[File1]\nFile=..\\secret.jpg\n");
    const QString huge = WriteFile(HomePath("huge/huge.jpg"), "");
    ASSERT_TRUE(QFile::resize(huge, qint64{3} << 30)); // sparse
    WriteFile(HomePath("huge/index.ndx"), "[CDIndex]\nFileCount=1\n[File1]\nFile=huge.jpg\n");
    const QString longPath = HomePath(QString(200, 'f') + "/index.ndx"); // a box far wider than the screen
    WriteFile(longPath, "[CDIndex]\nFileCount=0\n");
    const QString deepPath = HomePath(QStringList(16, QString(230, 'g')).join('/') + "/index.ndx"); // higher
    const struct {
        QString index;
        const char* message;
    } cases[] = {
        {HomePath("missing.ndx"), "Error reading index file: "},
        {longPath + "x", "Error reading index file: "},
        {deepPath, "Error reading index file: "},
        {HomePath("empty.ndx"), "This DiscBrowse has no pictures to display."},
        {HomePath("broken/index.ndx"), "Invalid picture found in Image Index."},
        {HomePath("folder/index.ndx"), "Error reading from file."},
        {HomePath("gone/index.ndx"), "Failed to open file."},
        {HomePath("escape/index.ndx"), "Failed to open file."},
        {HomePath("huge/index.ndx"), "Invalid picture found in Image Index."},
    };
    const PrivateDisplay display;
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.index.toStdString());
        QProcess program; // its own error channel: the warning is printed there too
        program.start(Program(), {sample.index});
        ASSERT_TRUE(program.waitForStarted());
        const ScreenWindow box = ScreenWindow::WaitFor("^Tessaly DiscBrowse$");
        // A dialog, whose OK stays on the screen whatever the path.
        EXPECT_TRUE(box.Property("_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"));
        EXPECT_TRUE(ScreenRect().contains(box.Geometry())) << box.Geometry().width();
        box.Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_NE(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardError().contains(sample.message));
    }
}

// A warning printed where nobody reads any more is lost, and the box still shows it.
TEST(DiscBrowserProgram, WarnsWhereItsErrorChannelHasNoReader)
{
    const PrivateDisplay display;
    QProcess program;
    StartWithBrokenErrorChannel(program, Program(), {HomePath("missing.ndx")});
    ASSERT_TRUE(WaitUntil([&] {
        return program.state() == QProcess::NotRunning ||
               !ScreenWindow::Find("^Tessaly DiscBrowse$").isEmpty();
    }));
    ASSERT_EQ(program.state(), QProcess::Running) << "it ended before its box showed";
    ScreenWindow::WaitFor("^Tessaly DiscBrowse$").Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
}

// A warning too high for the screen scrolls under the wheel, down to its last line, where it was cut off.
TEST(DiscBrowserProgram, AWarningTooHighForTheScreenScrolls)
{
    const QString deepPath = HomePath(QStringList(16, QString(230, 'g')).join('/') + "/index.ndx");
    const PrivateDisplay display;
    QProcess program;
    program.start(Program(), {deepPath});
    ASSERT_TRUE(program.waitForStarted());
    const ScreenWindow box = ScreenWindow::WaitFor("^Tessaly DiscBrowse$");
    const auto screen = [] { return testkit::Run("import", {"-window", "root", "png:-"}); };
    const QByteArray before = screen();
    const QPoint middle = box.Geometry().center();
    testkit::Run("xdotool", {"mousemove", QString::number(middle.x()), QString::number(middle.y())});
    testkit::Run("xdotool", {"click", "--repeat", "5", "5"});
    EXPECT_TRUE(WaitUntil([&] { return screen() != before; }));
    box.Keys({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
}

} // namespace
} // namespace tessaly
