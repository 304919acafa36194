#include "plugins/framework/module.h"
#include "plugins/kitmaker/details_dialog.h"
#include "plugins/kitmaker/pie_chart.h"
#include "plugins/kitmaker/player_actions.h"
#include "tests/kit/desktop.h"
#include "tests/kit/kit.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

using namespace testkit;

mode_t Mode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(PackageShares, EveryPartIsRoundedUpAndThePicturesGetTheRest)
{
    struct Case {
        const char* what;
        qint64 fileBytes;
        qint64 playerBytes;
        player::PackageTotals totals;
        std::array<qint64, 5> kb; // total, player, pictures, text, sounds
        std::array<int, 4> percents;
    };
    const Case cases[] = {
        {"plain",
         100 * 1024,
         50 * 1024,
         {.pictures = 48 * 1024, .text = 1000, .sounds = 0},
         {100, 50, 49, 1, 0},
         {50, 49, 1, 0}},
        {"pictures are 100 minus the others, not rounded",
         8 * 1024,
         1024,
         {.text = 1, .sounds = 1},
         {8, 1, 5, 1, 1},
         {13, 61, 13, 13}},
        {"rounding up leaves less than nothing for the pictures",
         3000,
         1025,
         {.pictures = 5, .text = 10, .sounds = 10},
         {3, 2, 0, 1, 1},
         {67, 0, 33, 33}},
    };
    for (const Case& test : cases) {
        const PackageShares shares = DivideSize(test.fileBytes, test.playerBytes, test.totals);
        EXPECT_EQ(
            (std::array{shares.totalKB, shares.playerKB, shares.picturesKB, shares.textKB, shares.soundsKB}),
            test.kb)
            << test.what;
        EXPECT_EQ(WholePercents(shares), test.percents) << test.what;
        EXPECT_GE(shares.picturesPercent, 0) << test.what;
    }
    const PackageShares eighths = DivideSize(8 * 1024, 1024, {.text = 1, .sounds = 1});
    EXPECT_DOUBLE_EQ(eighths.playerPercent, 12.5);
    EXPECT_DOUBLE_EQ(eighths.picturesPercent, 62.5);
}

TEST(PieChart, SlicesRunClockwiseFromTwelveInsideAnOutline)
{
    const QColor red(255, 0, 0), blue(0, 0, 255), yellow(255, 255, 0), green(0, 128, 0),
        ground(224, 224, 224);

    const QImage halves = RenderPie({{50, red}, {50, blue}}, 100, ground, 1);
    ASSERT_EQ(halves.size(), QSize(100, 100));
    EXPECT_EQ(halves.pixelColor(75, 50), red);
    EXPECT_EQ(halves.pixelColor(25, 50), blue);
    EXPECT_EQ(halves.pixelColor(3, 3), ground);
    EXPECT_LT(qGray(halves.pixel(50, 0)), 40) << "outline";

    const QImage quarters = RenderPie({{25, red}, {25, blue}, {25, yellow}, {25, green}}, 100, ground, 2);
    ASSERT_EQ(quarters.size(), QSize(200, 200));
    EXPECT_EQ(quarters.devicePixelRatio(), 2);
    EXPECT_EQ(quarters.pixelColor(150, 50), red);
    EXPECT_EQ(quarters.pixelColor(150, 150), blue);
    EXPECT_EQ(quarters.pixelColor(50, 150), yellow);
    EXPECT_EQ(quarters.pixelColor(50, 50), green);
}

class PlayerActions : public testing::Test {
protected:
    PlayerActions() { StartModule(); }

    static BuiltPlayer Package(const QString& path, const QByteArray& bytes, int pictures)
    {
        WriteFile(path, bytes);
        ::chmod(QFile::encodeName(path), 0700);
        return {.path = path, .pictureCount = pictures, .playerBytes = 1024};
    }

    /// Opens the dialog, lets `act` use it, and closes it.
    static PackageUse Show(const BuiltPlayer& built, const std::function<void(QDialog&)>& act)
    {
        ExpectDialog([act](QDialog& dialog) {
            act(dialog);
            Child<QPushButton>(dialog, "close").click();
        });
        return ShowPlayerActions(built, nullptr);
    }

    static void Click(QDialog& dialog, const char* button) { Child<QPushButton>(dialog, button).click(); }

    /// The next file dialog saves as `path`.
    static void SaveAs(const QString& path)
    {
        ExpectDialog([path](QDialog& dialog) {
            dynamic_cast<QFileDialog&>(dialog).setDirectory(QFileInfo(path).path());
            Child<QLineEdit>(dialog, "fileNameEdit").setText(QFileInfo(path).fileName());
            dialog.accept();
        });
    }

    const FakeDesktopProgram m_mailer{"xdg-email"}; // mail is available, and found once
    const QString m_outbox = HomePath("outbox/Pictures.run");
};

TEST_F(PlayerActions, TellHowManyPicturesAndHowLarge)
{
    for (const auto& [pictures, bytes, text] :
         {std::tuple{1, 1, "The Player you have just created contains only one picture and is 1 KB in size."},
          std::tuple{3, 2049, "The Player you have just created contains 3 pictures and is 3 KB in size."}}) {
        EXPECT_EQ(Show(Package(m_outbox, QByteArray(bytes, 'p'), pictures),
                       [&, text = text](QDialog& dialog) {
                           EXPECT_EQ(Child<QLabel>(dialog, "summary").text(), text);
                           EXPECT_EQ(dialog.windowTitle(), "Portable Player Actions");
                           EXPECT_TRUE(Child<QPushButton>(dialog, "mail").isEnabled());
                       }),
                  PackageUse::Private);
    }
}

TEST_F(PlayerActions, SaveWritesARunnableCopyAndStartsNextTimeWhereItEnded)
{
    const QByteArray bytes = QByteArray(300'000, 'p') + "14159265";
    const BuiltPlayer built = Package(m_outbox, bytes, 2);
    QDir().mkpath(HomePath("saved"));
    const mode_t usual = ::umask(022);

    const PackageUse use = Show(built, [&](QDialog& dialog) {
        ExpectDialog([&](QDialog& files) {
            auto& chooser = dynamic_cast<QFileDialog&>(files);
            EXPECT_EQ(QDir(chooser.directory()).canonicalPath(), QDir::home().canonicalPath());
            EXPECT_EQ(Child<QLineEdit>(files, "fileNameEdit").text(), "Pictures.run");
            EXPECT_EQ(chooser.selectedNameFilter(), "Programs (*.run)");
            Child<QLineEdit>(files, "fileNameEdit").setText(HomePath("saved/Trip"));
            files.accept();
        });
        Click(dialog, "save");
        ExpectDialog([&](QDialog& files) {
            EXPECT_EQ(dynamic_cast<QFileDialog&>(files).directory().canonicalPath(),
                      QDir(HomePath("saved")).canonicalPath());
            files.reject();
        });
        Click(dialog, "save");
    });
    ::umask(usual);

    EXPECT_EQ(use, PackageUse::Private);
    EXPECT_EQ(ReadFile(HomePath("saved/Trip.run")), bytes);
    EXPECT_EQ(Mode(HomePath("saved/Trip.run")), 0755);
    EXPECT_EQ(QDir(HomePath("saved")).entryList(QDir::Files | QDir::Hidden), QStringList{"Trip.run"});
    EXPECT_EQ(ReadFile(m_outbox), bytes);
}

TEST_F(PlayerActions, SaveReplacesAFileOnlyWhenToldToAndKeepsItsReaders)
{
    const BuiltPlayer built = Package(m_outbox, "new player", 2);
    const QString target = WriteFile(HomePath("Pictures.run"), "old player");
    ::chmod(QFile::encodeName(target), 0640);
    const QString question = "Pictures.run already exists.\nDo you want to replace it?";

    Show(built, [&](QDialog& dialog) {
        ExpectDialog([&](QDialog& files) {
            Child<QLineEdit>(files, "fileNameEdit").setText(target);
            ExpectMessageBox(question, QMessageBox::No);
            files.accept();
            EXPECT_TRUE(files.isVisible());
            EXPECT_EQ(ReadFile(target), "old player");
            ExpectMessageBox(question, QMessageBox::Yes);
            files.accept();
        });
        Click(dialog, "save");
    });

    EXPECT_EQ(ReadFile(target), "new player");
    EXPECT_EQ(Mode(target), 0750);
}

TEST_F(PlayerActions, AFailedSaveKeepsTheOldFileAndLeavesNoPartOfTheNewOne)
{
    const BuiltPlayer built = Package(m_outbox, QByteArray(300'000, 'p'), 2);
    const QString target = WriteFile(HomePath("full/Pictures.run"), "old player");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit small{100'000, usual.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    Show(built, [&](QDialog& dialog) {
        SaveAs(target);
        ExpectMessageBox(QString("Pictures.run already exists.\nDo you want to replace it?"),
                         QMessageBox::Yes);
        ExpectMessageBox("The Player could not be saved as " + target + ":\nFile too large");
        Click(dialog, "save");
    });
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(ReadFile(target), "old player");
    EXPECT_EQ(QDir(HomePath("full")).entryList(QDir::Files | QDir::Hidden), QStringList{"Pictures.run"});

    // Tests may run as root, whom a folder's mode doesn't stop; nobody may add files to /sys.
    Show(built, [&](QDialog& dialog) {
        SaveAs("/sys/Pictures.run");
        ExpectDialog([](QDialog& box) {
            const auto* message = qobject_cast<QMessageBox*>(&box);
            ASSERT_TRUE(message);
            EXPECT_THAT(message->text().toStdString(),
                        testing::MatchesRegex("The Player could not be saved as /sys/Pictures.run:\n.+"));
            box.reject();
        });
        Click(dialog, "save");
    });
}

TEST_F(PlayerActions, PreviewRunsThePackageItselfWithoutArguments)
{
    const QString path = HomePath("Tom's \"best\" pictures/Pictures.run");
    const BuiltPlayer built = Package(path,
                                      "#!/bin/sh\n"
                                      "printf '%s\\n' \"$0\" \"$#\" > \"$HOME/started.part\"\n"
                                      "mv \"$HOME/started.part\" \"$HOME/started\"\n",
                                      2);
    EXPECT_EQ(Show(built, [](QDialog& dialog) { Click(dialog, "preview"); }), PackageUse::Handed);
    ASSERT_TRUE(WaitUntil([] { return QFile::exists(HomePath("started")); }));
    EXPECT_EQ(ReadFile(HomePath("started")), path.toUtf8() + "\n0\n");

    ::chmod(QFile::encodeName(path), 0600);
    EXPECT_EQ(Show(built,
                   [](QDialog& dialog) {
                       ExpectDialog([](QDialog& box) {
                           const auto* message = qobject_cast<QMessageBox*>(&box);
                           ASSERT_TRUE(message);
                           EXPECT_THAT(message->text().toStdString(),
                                       testing::StartsWith("The Player could not be started:\n"));
                           box.reject();
                       });
                       Click(dialog, "preview");
                   }),
              PackageUse::Private);
}

TEST_F(PlayerActions, MailAttachesThePackageWithHowToRunIt)
{
    const BuiltPlayer built = Package(m_outbox, "player", 2);
    EXPECT_EQ(Show(built, [](QDialog& dialog) { Click(dialog, "mail"); }), PackageUse::Handed);
    const QString body =
        "\n \nRun the Portable Player program to view the images.\n"
        "Portable Player runs on Linux systems with an X display.\n"
        "See your mail program documentation for information on how to save the enclosed "
        "file. Then make it a program, for example with \"chmod +x Pictures.run\", and run it.";
    EXPECT_EQ(m_mailer.TakeArguments(), QStringList({"--utf8", "--subject", "Portable Picture Player",
                                                     "--body", body, "--attach", m_outbox, "mailto:"}));
}

TEST_F(PlayerActions, DetailsDivideTheFile)
{
    BuiltPlayer built = Package(m_outbox, QByteArray(10 * 1024, 'p'), 2);
    built.playerBytes = 5 * 1024;
    built.totals = {.pictures = 1024, .text = 100, .sounds = 2049};

    Show(built, [](QDialog& dialog) {
        ExpectDialog([](QDialog& details) {
            const auto text = [&](const char* label) { return Child<QLabel>(details, label).text(); };
            EXPECT_EQ(text("totalSize"), "Total size of Player is 10 KB.");
            EXPECT_EQ(text("playerShare"), "Size of base Player is 5 KB (50 %)");
            EXPECT_EQ(text("picturesShare"), "Size of all included pictures is 1 KB (10 %)");
            EXPECT_EQ(text("textShare"), "Size of all included text is 1 KB (10 %)");
            EXPECT_EQ(text("soundsShare"), "Size of all included sounds is 3 KB (30 %)");
            details.reject();
        });
        Click(dialog, "details");
    });
}

} // namespace
} // namespace tessaly
