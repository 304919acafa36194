// The player program itself, with packages behind a copy of it, on a screen of its own.

#include "tests/e2e/kit/screen.h"
#include "tests/kit/desktop.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/spooler/private_spooler.h"
#include "tests/player/player/packages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <csignal>
#include <optional>
#include <utility>

namespace tessaly {
namespace {

using namespace testkit;

QByteArray PlayerBytes()
{
    return ReadFile(ToolPath("../bin/player"));
}

QString WriteAlbum(const QString& name)
{
    QString path = HomePath(name);
    player::test::WritePackage(path, PlayerBytes(), player::test::ThreePhotos());
    return path;
}

/// Prints from the player's window, once it shows its first picture, with the Print dialog's choices as
/// they stand: the spooler's printer, where there is one. Gives that window.
ScreenWindow PrintToTheSpoolersPrinter()
{
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Click({444, 20});                            // Print
    ScreenWindow::WaitFor("^Print$").Click({315, 438}); // OK
    return window;
}

qint32 IntAt(const QByteArray& file, qsizetype at)
{
    qint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(file[at + i]);
    return value;
}

void SetIntAt(QByteArray& file, qsizetype at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

/// The box of the program's without a caption, as the spooler's failure is told, once it shows.
std::optional<ScreenWindow> WaitForTheBoxWithoutCaption(qint64 pid)
{
    std::optional<ScreenWindow> box;
    const bool shown = WaitUntil([&] {
        for (const ScreenWindow& found : ScreenWindow::Find("^$", pid)) {
            if (found.Property("_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG")) {
                box = found;
                return true;
            }
            found.Keys({"Return"}); // the graphics library's own word on the cut-off output
        }
        return false;
    });
    return shown ? box : std::nullopt;
}

TEST(PlayerProgram, ShowsItsPicturesAndTurnsRoundBothWays)
{
    const QString album = WriteAlbum("album.run");
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Keys({"Return"}); // from the thumbnails to the picture
    window.Keys({"Left"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Three"; }));
    window.Keys({"Right"});
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
    window.Keys({"Home"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - One"; }));

    window.Click({250, 20}); // Go To, the seventh button
    const ScreenWindow goTo = ScreenWindow::WaitFor("^Go To Picture$");
    goTo.Type("4");
    testkit::Run("xdotool", {"mousemove", "0", "0"}); // a box that follows the pointer goes to the corner
    ASSERT_TRUE(RefusesOverItself(goTo, "^Portable Player$"));
    goTo.Keys({"ctrl+a"});
    goTo.Type("3");
    goTo.Keys({"Return"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Three"; }));
    program.kill();
}

TEST(PlayerProgram, OpensAboutByF1WhileTheSlideShowPlays)
{
    const QString album = WriteAlbum("album.run");
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Keys({"space"}); // the show starts with the next picture
    ASSERT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
    window.Keys({"F1"});
    const ScreenWindow about = ScreenWindow::WaitFor("^About$");
    about.Keys({"Escape"});
    EXPECT_TRUE(about.WaitUntilGone());
    program.kill();
}

// People write links without a scheme; the desktop's opener refuses those, and then the player says so.
TEST(PlayerProgram, OpensTheLinkAsAWebAddressAndSaysWhenItCannot)
{
    const QString album = HomePath("album.run");
    player::test::WritePackage(album, PlayerBytes(), player::test::ThreePhotos(), true,
                               "www.velmora.example");
    const QPoint linkButton{757, 20}; // after the status, at the end of the bar
    const PrivateDisplay display;
    {
        const FakeDesktopProgram opener("xdg-open");
        ChildProcess program(album);
        const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
        window.Click(linkButton);
        EXPECT_EQ(opener.TakeArguments(), QStringList{"http://www.velmora.example"});
        program.kill();
    }
    const FakeDesktopProgram failing("xdg-open", 4);
    QProcess program; // its own error channel: the warning is printed there too
    program.start(album);
    ASSERT_TRUE(program.waitForStarted());
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Click(linkButton);
    const ScreenWindow message = ScreenWindow::WaitFor("^Portable Player$", program.processId());
    EXPECT_TRUE(IsCentredOver(message, window));
    message.Keys({"Return"});
    EXPECT_TRUE(message.WaitUntilGone());
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(program.readAllStandardError().contains("Failed to launch Web browser."));
}

// The programs that the player starts, such as the desktop's opener, get the usual signals: a pipe they
// write to that closes ends them, as the tools they run expect.
TEST(PlayerProgram, StartsTheOpenerWithSignalsAsUsual)
{
    const QString album = HomePath("album.run");
    player::test::WritePackage(album, PlayerBytes(), player::test::ThreePhotos(), true,
                               "www.velmora.example");
    const QString opener =
        WriteFile(HomePath("opener/xdg-open"), "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"$0.part\" && "
                                               "mv \"$0.part\" \"$0.status\"\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const PrivateDisplay display;
    // The player's own start with the usual signals, whatever the test's own.
    ChildProcess program(
        "env", {"--default-signal=PIPE", "PATH=" + HomePath("opener") + ':' + qgetenv("PATH"), album});
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Click({757, 20}); // the link button
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(opener + ".status"); }));
    constexpr quint64 kPipeSignal = quint64(1) << (SIGPIPE - 1);
    const quint64 ignored =
        ReadFile(opener + ".status").split('\t').last().trimmed().toULongLong(nullptr, 16);
    EXPECT_EQ(ignored & kPipeSignal, 0U);
    program.kill();
}

// A warning printed where nobody reads any more is lost, and the box still shows it.
TEST(PlayerProgram, WarnsWhereItsErrorChannelHasNoReader)
{
    const QString path = WriteFile(HomePath("bare.run"), PlayerBytes()); // no package behind it
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const PrivateDisplay display;
    QProcess program;
    StartWithBrokenErrorChannel(program, path);
    ASSERT_TRUE(WaitUntil([&] {
        return program.state() == QProcess::NotRunning || !ScreenWindow::Find("^Portable Player$").isEmpty();
    }));
    ASSERT_EQ(program.state(), QProcess::Running) << "it ended before its box showed";
    ScreenWindow::WaitFor("^Portable Player$").Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
}

// The widest row of the tooltip's colour on the screen: how wide the tooltip is, 0 while none shows.
int TooltipWidth()
{
    const QImage screen = QImage::fromData(testkit::Run("import", {"-window", "root", "png:-"}), "PNG");
    int widest = 0;
    for (int y = 0; y < screen.height(); ++y) {
        int row = 0;
        for (int x = 0; x < screen.width(); ++x)
            row += screen.pixel(x, y) == qRgb(255, 255, 191) ? 1 : 0;
        widest = std::max(widest, row);
    }
    return widest;
}

// The link button's tooltip shows the link as written, what follows an '@' too.
TEST(PlayerProgram, ShowsTheLinkAsWrittenInItsTooltip)
{
    const PrivateDisplay display;
    std::vector<int> widths;
    for (const char* link : {"www.velmora.example/", "www.velmora.example/@user"}) {
        SCOPED_TRACE(link);
        const QString album = HomePath("album.run");
        player::test::WritePackage(album, PlayerBytes(), player::test::ThreePhotos(), true, link);
        ChildProcess program(album);
        const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
        const QPoint button = window.ToScreen({757, 20});
        testkit::Run("xdotool", {"mousemove", QString::number(button.x()), QString::number(button.y())});
        int width = 0;
        ASSERT_TRUE(WaitUntil([&] { return (width = TooltipWidth()) > 0; }));
        widths.push_back(width);
        testkit::Run("xdotool", {"mousemove", "0", "0"});
        program.kill();
        program.waitForFinished();
    }
    EXPECT_GT(widths[1], widths[0] + 30); // "@user" is drawn
}

TEST(PlayerProgram, RefusesWhatIsNotAWholePackage)
{
    const QString album = WriteAlbum("album.run");
    const QByteArray good = ReadFile(album);
    const qint32 header = IntAt(good, good.size() - 12);
    const qsizetype directory = good.size() - 12 - 3 * 28;

    QByteArray cut = good.left(good.size() - 5);
    QByteArray headerMoved = good;
    SetIntAt(headerMoved, good.size() - 12, header + 1000);
    QByteArray pictureOutside = good;
    SetIntAt(pictureOutside, directory + 12, header - 10); // picture 1 would run into the header
    QByteArray countHuge = good;
    SetIntAt(countHuge, header, 0x7fffffff);
    QByteArray empty = good.left(directory) + good.mid(directory + 3 * 28); // no directory, count 0
    SetIntAt(empty, header, 0);

    const struct {
        const char* name;
        QByteArray file;
        const char* message;
    } cases[] = {
        {"bare", PlayerBytes(), "This is not a valid Portable Player."},
        {"cut", cut, "This is not a valid Portable Player."},
        {"header moved", headerMoved, "Error reading from file."},
        {"picture outside", pictureOutside, "Error reading from file."},
        {"count huge", countHuge, "Error reading from file."},
        {"no pictures", empty, "This Portable Player contains no pictures."},
    };
    const PrivateDisplay display;
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.name);
        const QString path = WriteFile(HomePath("damaged.run"), sample.file);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess program;
        program.start(path, {});
        ASSERT_TRUE(program.waitForStarted());
        const ScreenWindow box = ScreenWindow::WaitFor("^Portable Player$");
        box.Keys({"Return"});
        ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardError().contains(sample.message));
    }
}

TEST(PlayerProgram, SaysSoWhenAPicturesTextsCannotBeReadAndGoesOn)
{
    QByteArray file = ReadFile(WriteAlbum("album.run"));
    const qsizetype directory = file.size() - 12 - 3 * 28;
    SetIntAt(file, IntAt(file, directory), 0x7fffffff); // picture 1's name would run past the file
    const QString path = WriteFile(HomePath("damaged.run"), file);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const PrivateDisplay display;
    QProcess program;
    program.start(path, {});
    ASSERT_TRUE(program.waitForStarted());
    const ScreenWindow box = ScreenWindow::WaitFor("^Portable Player$", program.processId());
    box.Keys({"Return"});
    ASSERT_TRUE(
        WaitUntil([&] { return program.readAllStandardError().contains("Error reading from file."); }));
    ASSERT_TRUE(WaitUntil([&] { return !box.IsVisible(); }));
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player$", program.processId());
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

// Without thumbnails, the box the header names is of no use and may be anything.
TEST(PlayerProgram, IgnoresTheThumbnailBoxOfAnAlbumWithoutThumbnails)
{
    const QString album = HomePath("album.run");
    player::test::WritePackage(album, PlayerBytes(), player::test::ThreePhotos(), false);
    const QByteArray good = ReadFile(album);
    const qint32 header = IntAt(good, good.size() - 12);
    const PrivateDisplay display;
    for (const qint32 box : {0, 0x7fffffff}) {
        SCOPED_TRACE(box);
        QByteArray file = good;
        SetIntAt(file, header + 7 * 4, box);
        SetIntAt(file, header + 8 * 4, box);
        const QString path = WriteFile(HomePath("odd.run"), file);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess program;
        program.start(path, {});
        ASSERT_TRUE(program.waitForStarted());
        const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$", program.processId());
        window.Keys({"Right"});
        EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
        program.kill();
        program.waitForFinished();
    }
}

// A box is a dialog of the window it stands over, no wider than the screen however long its text: the window
// manager gives it no minimise or maximise, and its answers stay in reach.
void ExpectADialogOnTheScreen(const ScreenWindow& box)
{
    EXPECT_TRUE(box.Property("_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(box.Property("WM_TRANSIENT_FOR").contains("window id"));
    EXPECT_FALSE(box.Property("_NET_WM_ALLOWED_ACTIONS").contains("MAXIMIZE"));
    EXPECT_TRUE(ScreenRect().contains(box.Geometry())) << box.Geometry().width();
}

// A window manager may offer to minimise a box all the same; the box comes straight back with its window, as
// nothing else of the player can be used while it waits.
TEST(PlayerProgram, BringsBackABoxThatIsMinimised)
{
    const QString album = WriteAlbum("album.run");
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Keys({"F1"});
    const ScreenWindow about = ScreenWindow::WaitFor("^About$");
    about.Minimise();
    EXPECT_TRUE(WaitUntil([&] { return about.IsVisible() && window.IsVisible(); }));
    about.Keys({"Escape"});
    EXPECT_TRUE(about.WaitUntilGone());
    program.kill();
}

// The screen as another program takes it, within `window`.
QImage Shot(const ScreenWindow& window)
{
    const QImage screen = QImage::fromData(testkit::Run("import", {"-window", "root", "png:-"}), "PNG");
    return screen.copy(window.Geometry());
}

int PixelsOf(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The ink of the text in a band of rows of the text panel: how much of it, and how wide.
struct Ink {
    int amount = 0;
    int width = 0;
};

Ink InkIn(const QImage& image, int top, int bottom)
{
    constexpr int kLeft = 417, kRight = 783; // within the panel's boxes
    Ink ink;
    int first = kRight, last = kLeft;
    for (int y = top; y < bottom; ++y) {
        for (int x = kLeft; x < kRight; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink.amount;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    ink.width = std::max(0, last - first);
    return ink;
}

// A field's name is drawn as written, whatever '@' it holds: just as its value box, which draws text as it
// stands, shows the same text.
TEST(PlayerProgram, DrawsFieldNamesAsWritten)
{
    const std::vector<std::string> names{"Mail@home", "@+", "trailing@", "a@@b"};
    const QString album = HomePath("fields.run");
    player::test::WriteFieldsPackage(album, PlayerBytes(), names);
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player$");
    testkit::Run("xdotool", {"mousemove", "0", "0"});
    QImage shot;
    std::vector<std::pair<int, int>> boxes; // the white insides of the value boxes, top and bottom
    ASSERT_TRUE(WaitUntil([&] {
        shot = Shot(window);
        boxes.clear();
        for (int y = 40; y < shot.height(); ++y) {
            const bool white = shot.pixel(600, y) == qRgb(255, 255, 255);
            if (white && (boxes.empty() || boxes.back().second != y - 1))
                boxes.emplace_back(y, y);
            else if (white)
                boxes.back().second = y;
        }
        return boxes.size() == names.size() && InkIn(shot, boxes[0].first, boxes[0].second).amount > 0;
    }));
    int labelTop = 40;
    for (std::size_t field = 0; field < names.size(); ++field) {
        SCOPED_TRACE(names[field]);
        const auto [boxTop, boxBottom] = boxes[field];
        const int labelHeight = boxTop - 2 - labelTop;
        const Ink label = InkIn(shot, labelTop, boxTop - 2);
        const Ink value =
            InkIn(shot, boxTop, std::min(boxBottom, boxTop + labelHeight + 4)); // with descenders
        EXPECT_NEAR(label.width, value.width, 4);
        EXPECT_NEAR(label.amount, value.amount, value.amount * 3 / 10); // on backgrounds of two shades
        labelTop = boxBottom + 3;
    }
    program.kill();
}

// Printing to a file that exists asks the suite's own question about replacing it, over the player; No goes
// back to the chooser, Yes writes the file.
TEST(PlayerProgram, PrintToFileAsksBeforeReplacingAFile)
{
    const QString album = WriteAlbum("album.run");
    const QString name = QString(236, 'p') + ".ps"; // a question far wider than the screen, unwrapped
    const QString kept = WriteFile(HomePath(name), "kept");
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    testkit::Run("xdotool", {"mousemove", "0", "0"}); // no button hovered, no tooltip
    QImage before;
    ASSERT_TRUE(WaitUntil([&] { // drawn whole: two shots alike
        const QImage last = std::exchange(before, Shot(window));
        return last == before;
    }));
    for (const char* answer : {"Escape", "Return"}) {
        SCOPED_TRACE(answer);
        window.Click({444, 20}); // Print, the fourteenth button
        const ScreenWindow print = ScreenWindow::WaitFor("^Print$");
        print.Click({315, 438}); // OK: to a file, as there is no printer
        const ScreenWindow chooser = ScreenWindow::WaitFor("^Print To File$");
        chooser.Keys({"ctrl+a"});
        chooser.Type(name);
        ASSERT_TRUE(
            ReplacesThroughTheChooser(window, chooser, "^Print To File$", answer, ExpectADialogOnTheScreen));
        if (answer == std::string("Escape")) {
            ScreenWindow::WaitFor("^Print$").Keys({"Escape"});
            EXPECT_EQ(ReadFile(kept), "kept");
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(kept).startsWith("%!PS"); }));
    // Drawn again wherever the dialog, the chooser and the boxes stood.
    testkit::Run("xdotool", {"mousemove", "0", "0"});
    EXPECT_TRUE(WaitUntil([&] { return Shot(window) == before; }));
    program.kill();
}

// Prints through the Print dialog's defaults to `name` in the home folder, which already exists.
void PrintOver(const ScreenWindow& window, const QString& name)
{
    window.Click({444, 20});                            // Print
    ScreenWindow::WaitFor("^Print$").Click({315, 438}); // OK: to a file, as there is no printer
    const ScreenWindow chooser = ScreenWindow::WaitFor("^Print To File$");
    chooser.Keys({"ctrl+a"});
    chooser.Type(name);
    chooser.Keys({"Return"});
    ASSERT_TRUE(chooser.WaitUntilGone());
    ScreenWindow::WaitFor("^Print To File$").Keys({"Return"}); // Yes, replace it
}

// An album that takes long enough to print for the user to act on the way.
QString WriteLongAlbum()
{
    const QString album = HomePath("long.run");
    std::vector<player::test::TestPicture> pictures;
    for (int copy = 0; copy < 300; ++copy)
        for (const player::test::TestPicture& photo : player::test::ThreePhotos())
            pictures.push_back(photo);
    player::test::WritePackage(album, PlayerBytes(), pictures);
    return album;
}

bool NoUnfinishedFileIsLeft()
{
    return QDir(HomePath("")).entryList({".unfinished-*"}, QDir::Hidden | QDir::Files).isEmpty();
}

// A job that is cancelled, or that can't all be written, leaves the file it was to replace as it was; the
// failure to write is told and not taken for a finished job.
TEST(PlayerProgram, PrintToFileKeepsTheOldFileUnlessTheJobIsWhole)
{
    const QString kept = WriteFile(HomePath("kept.ps"), "kept");
    const PrivateDisplay display;
    const QString longAlbum = WriteLongAlbum();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "cancelled by Escape" : "cancelled");
        ChildProcess program(longAlbum);
        const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
        PrintOver(window, "kept.ps");
        const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
        if (escape)
            progress.Keys({"Escape"});
        else
            progress.Click({297, 98}); // Cancel
        ASSERT_TRUE(progress.WaitUntilGone());
        window.Keys({"Right"}); // the window answers again only once the job is over
        ASSERT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
        EXPECT_EQ(ReadFile(kept), "kept");
        EXPECT_TRUE(NoUnfinishedFileIsLeft());
        program.kill();
    }
    {
        SCOPED_TRACE("unwritable");
        // Past a few kilobytes every write of the player's fails, as on a full disc.
        const QString album = WriteAlbum("album.run");
        ChildProcess program("bash", {"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\"", album});
        const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
        PrintOver(window, "kept.ps");
        const ScreenWindow message = ScreenWindow::WaitFor("^Portable Player$", program.processId());
        EXPECT_TRUE(IsCentredOver(message, window));
        EXPECT_TRUE(ScreenWindow::Find("^$", program.processId()).empty()); // no alert of the library's own
        message.Keys({"Return"});
        ASSERT_TRUE(message.WaitUntilGone());
        EXPECT_EQ(ReadFile(kept), "kept");
        EXPECT_TRUE(NoUnfinishedFileIsLeft());
        program.kill();
    }
}

// What the user does to the player's window, showing a picture, while a job lasts: Print, Right and Next.
void ActWhileTheJobLasts(const ScreenWindow& window)
{
    window.Click({444, 20}); // Print
    window.Keys({"Right"});
    window.Click({170, 20}); // Next, the fifth button
}

// Once the job is over none of that has started anything: no second Print, no other picture. The window
// answers again.
void ExpectNothingStartedByThen(const ScreenWindow& window, qint64 pid)
{
    EXPECT_TRUE(ScreenWindow::Find("^Print$", pid).empty());
    EXPECT_EQ(window.Title(), "Portable Player - One");
    window.Keys({"Right"});
    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
}

// Printing over a link writes the file it names, in its own folder, and keeps the link.
TEST(PlayerProgram, PrintToFileWritesThroughALink)
{
    const QString album = WriteAlbum("album.run");
    const QString real = WriteFile(HomePath("prints/real.ps"), "old");
    ASSERT_TRUE(QFile::link("prints/real.ps", HomePath("link.ps")));
    const PrivateDisplay display;
    ChildProcess program(album);
    PrintOver(ScreenWindow::WaitFor("^Portable Player - One$"), "link.ps");
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(real).trimmed().endsWith("%%EOF"); }));
    EXPECT_TRUE(QFileInfo(HomePath("link.ps")).isSymLink());
    EXPECT_EQ(QDir(HomePath("prints")).entryList(QDir::Files | QDir::Hidden), QStringList{"real.ps"});
    EXPECT_TRUE(NoUnfinishedFileIsLeft());
    program.kill();
}

/// The player showing a long album on a screen of its own, with a file "job.ps" to print over.
struct PlayerOfALongAlbum {
    QString album = WriteLongAlbum();
    QString job = WriteFile(HomePath("job.ps"), "");
    PrivateDisplay display;
    mutable ChildProcess program{album};
    ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
};

// While a job prints, the player's toolbar and keys start nothing. The events reach the player in order, so
// by the time it takes the Cancel it has had the rest.
TEST(PlayerProgram, TakesNoCommandWhilePrinting)
{
    const PlayerOfALongAlbum player;
    const ScreenWindow& window = player.window;
    ChildProcess& program = player.program;
    window.Keys({"Return"}); // from the thumbnails to the picture
    PrintOver(window, "job.ps");
    const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
    ActWhileTheJobLasts(window);
    progress.Click({297, 98}); // Cancel
    ASSERT_TRUE(progress.WaitUntilGone());
    ExpectNothingStartedByThen(window, program.processId());
    program.kill();
}

// While a print lasts, every toolbar button looks as disabled as it is, and all look as before once it ends.
TEST(PlayerProgram, ItsButtonsLookDisabledWhilePrinting)
{
    const PlayerOfALongAlbum player;
    const ScreenWindow& window = player.window;
    ChildProcess& program = player.program;
    const QRect buttons{0, 0, 540, 40}; // Play to About
    const QRgb enabledIcon = qRgb(0x39, 0x40, 0x4a);
    const int enabled = PixelsOf(Shot(window), buttons, enabledIcon);
    ASSERT_GT(enabled, 0);
    PrintOver(window, "job.ps");
    const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
    testkit::Run("xdotool", {"mousemove", "0", "0"}); // no button hovered
    EXPECT_TRUE(WaitUntil([&] { return PixelsOf(Shot(window), buttons, enabledIcon) == 0; }));
    progress.Click({297, 98}); // Cancel
    ASSERT_TRUE(progress.WaitUntilGone());
    EXPECT_TRUE(WaitUntil([&] { return PixelsOf(Shot(window), buttons, enabledIcon) == enabled; }));
    program.kill();
}

// A printer that takes the job gets all of it, and the player goes on without a word.
TEST(PlayerProgram, PrintsTheWholeJobToThePrinter)
{
    const QString album = WriteAlbum("album.run");
    const PrivateSpooler spooler;
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = PrintToTheSpoolersPrinter();
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(spooler.Output()).trimmed().endsWith("%%EOF"); }));
    EXPECT_TRUE(ScreenWindow::Find("^$", program.processId()).empty());
    program.kill();
}

// A job cancelled on its way to a printer leaves nothing in the printer's queue.
TEST(PlayerProgram, CancellingAPrintLeavesNoJobQueued)
{
    const QString album = WriteLongAlbum();
    const PrivateSpooler spooler;
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = PrintToTheSpoolersPrinter();
    const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
    progress.Click({297, 98}); // Cancel
    ASSERT_TRUE(progress.WaitUntilGone());
    window.Keys({"Right"}); // the window answers again only once the job is over
    ASSERT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
    EXPECT_EQ(testkit::Run("lpstat", {"-o"}).trimmed(), "");
    program.kill();
}

// A printer that refuses the job: the spooler's failure is told in the box for it, which has no caption.
TEST(PlayerProgram, SaysSoWhenThePrinterRefusesTheJob)
{
    const QString album = WriteAlbum("album.run");
    const PrivateSpooler spooler;
    testkit::Run("cupsreject", {"Journey"});
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = PrintToTheSpoolersPrinter();
    const std::optional<ScreenWindow> box = WaitForTheBoxWithoutCaption(program.processId());
    ASSERT_TRUE(box);
    EXPECT_TRUE(IsCentredOver(*box, window));
    box->Keys({"Return"});
    EXPECT_TRUE(box->WaitUntilGone());
    program.kill();
}

/// An `lp` that reads the whole job and then keeps the player waiting until the test lets it end, if ever,
/// or the player ends.
class HeldSpooler {
public:
    HeldSpooler()
    {
        for (const char* record : {".took", ".release"}) // an earlier one's
            QFile::remove(m_lp.Path() + record);
    }
    ~HeldSpooler() { Release(); }

    /// Waits until it has the job; its process.
    qint64 TakeJob() const
    {
        EXPECT_TRUE(WaitUntil([this] { return QFile::exists(m_lp.Path() + ".took"); }));
        return ReadFile(m_lp.Path() + ".took").trimmed().toLongLong();
    }
    void Release() const { WriteFile(m_lp.Path() + ".release", ""); }

private:
    ProgramOnPath m_lp{"lp", "#!/bin/sh\n"
                             "cat > \"$0.job\" && echo $$ > \"$0.part\" && mv \"$0.part\" \"$0.took\"\n"
                             "while [ ! -e \"$0.release\" ] && kill -0 $PPID; do sleep 0.1; done\n"};
};

bool HasEnded(qint64 pid)
{
    return pid > 0 && !QFile::exists(QString("/proc/%1").arg(pid));
}

// Nor while the printer's spooler takes the whole job.
TEST(PlayerProgram, TakesNoCommandWhileThePrinterTakesTheJob)
{
    const QString album = WriteAlbum("album.run");
    const PrivateSpooler spooler;
    const HeldSpooler lp;
    const PrivateDisplay display;
    ChildProcess program(album);
    ScreenWindow::WaitFor("^Portable Player - One$").Keys({"Return"}); // from the thumbnails to the picture
    const ScreenWindow window = PrintToTheSpoolersPrinter();
    lp.TakeJob();
    const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
    ActWhileTheJobLasts(window);
    lp.Release();
    ASSERT_TRUE(progress.WaitUntilGone());
    ExpectNothingStartedByThen(window, program.processId());
    program.kill();
}

// A spooler that takes the job and then keeps the player waiting: Print Progress stays and answers, its
// Cancel and Escape stop the spooler and say nothing more, and a spooler that stays silent is stopped and its
// failure told.
TEST(PlayerProgram, StopsASpoolerThatKeepsItWaiting)
{
    const QString album = WriteAlbum("album.run");
    const PrivateSpooler spooler;
    const PrivateDisplay display;
    for (const std::string how : {"Cancel", "Escape", "silence"}) {
        SCOPED_TRACE(how);
        const HeldSpooler lp;
        ChildProcess program(album);
        const ScreenWindow window = PrintToTheSpoolersPrinter();
        const qint64 held = lp.TakeJob();
        const ScreenWindow progress = ScreenWindow::WaitFor("^Print Progress$");
        if (how == "Cancel") {
            progress.Click({297, 98});
        } else if (how == "Escape") {
            progress.Keys({"Escape"});
        } else {
            const std::optional<ScreenWindow> box = WaitForTheBoxWithoutCaption(program.processId());
            ASSERT_TRUE(box);
            EXPECT_EQ(ScreenWindow::Find("^Print Progress$", program.processId()).size(), 0);
            box->Keys({"Return"});
            ASSERT_TRUE(box->WaitUntilGone());
        }
        ASSERT_TRUE(progress.WaitUntilGone());
        EXPECT_TRUE(WaitUntil([&] { return HasEnded(held); }));
        window.Keys({"Right"}); // the window answers again only once the job is over
        ASSERT_TRUE(WaitUntil([&] { return window.Title() == "Portable Player - Two"; }));
        EXPECT_TRUE(ScreenWindow::Find("^$", program.processId()).empty());
        program.kill();
    }
}

// A print system that doesn't answer lists no printer, after a short wait: the Print dialog comes and offers
// a file, and the query is stopped with all it started.
TEST(PlayerProgram, OffersAFileWhenThePrintSystemDoesNotAnswer)
{
    const ProgramOnPath lpstat("lpstat", "#!/bin/sh\n"
                                         "sleep 100000 &\n"
                                         "echo $$ $! > \"$0.part\" && mv \"$0.part\" \"$0.started\"\n"
                                         "wait\n");
    const QString album = WriteAlbum("album.run");
    const PrivateDisplay display;
    ChildProcess program(album);
    const ScreenWindow window = ScreenWindow::WaitFor("^Portable Player - One$");
    window.Click({444, 20}); // Print
    const ScreenWindow print = ScreenWindow::WaitFor("^Print$");
    print.Click({315, 438}); // OK: to a file, as no printer was listed
    const ScreenWindow chooser = ScreenWindow::WaitFor("^Print To File$");
    chooser.Keys({"Escape"});
    ASSERT_TRUE(chooser.WaitUntilGone());
    const ScreenWindow again = ScreenWindow::WaitFor("^Print$");
    again.Keys({"Escape"});
    ASSERT_TRUE(again.WaitUntilGone());
    const QList<QByteArray> started = ReadFile(lpstat.Path() + ".started").trimmed().split(' ');
    ASSERT_EQ(started.size(), 2);
    for (const QByteArray& pid : started)
        EXPECT_TRUE(WaitUntil([&] { return HasEnded(pid.toLongLong()); })) << pid.constData();
    program.kill();
}

} // namespace
} // namespace tessaly
