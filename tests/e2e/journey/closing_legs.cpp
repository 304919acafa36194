#include "tests/e2e/journey/journey.h"

#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "platform/modules/shared_library.h"
#include "tests/kit/library/test_library.h"

#include <QImage>

namespace tessaly::journey {
namespace {

/// Whether a picture is on the screen, rather than the saver's black alone.
bool ShowsAPicture()
{
    constexpr QSize kSamples{40, 25};
    const QImage screen = QImage::fromData(Run("import", {"-silent", "-window", "root", "bmp:-"}))
                              .scaled(kSamples, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (qGray(screen.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

void Journey::Quit()
{
    m_library->Keys({"ctrl+q"});
    ASSERT_TRUE(WaitUntil([&] { return m_launcher->state() == QProcess::NotRunning; }));
    EXPECT_EQ(m_launcher->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_launcher->exitCode(), 0);
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("Album").isEmpty(); }));
}

void Journey::ScreenSaver()
{
    ChildProcess saver(InstalledFile("idleshow"), {"/s"});
    const ScreenWindow window = ScreenWindow::WaitFor("Screen Saver", saver.processId());
    ASSERT_TRUE(WaitUntil([&] { return window.IsActive(); }));
    EXPECT_EQ(window.Geometry(), QRect(0, 0, 1600, 1000));
    // The pictures of the library that the user last had open.
    EXPECT_TRUE(WaitUntil(ShowsAPicture));
    testkit::Run("xdotool", {"key", "shift"});
    ASSERT_TRUE(WaitUntil([&] { return saver.state() == QProcess::NotRunning; }));
    EXPECT_EQ(saver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(saver.exitCode(), 0);
}

void Journey::OptimizeAndBackUp()
{
    const QString albums = LibrarySql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1");
    const QString backup = HomePath("Library backup.mdb");
    ChildProcess program(InstalledFile("mendery"));
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly Mendery$", program.processId());
    window.Keys({"alt+o"});
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"}); // whether to go on
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"}); // that it is done
    EXPECT_EQ(LibrarySql("PRAGMA freelist_count"), "0");

    window.Keys({"alt+b"});
    const ScreenWindow saveAs = ScreenWindow::WaitFor("^Save As$");
    saveAs.Keys({"ctrl+a"});
    saveAs.Type(backup);
    Answer(saveAs, {"Return"});
    Answer(BoxOf(window, "^Tessaly Mendery$"), {"Return"});
    EXPECT_EQ(Sql(backup, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Sql(backup, "SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"), albums);

    window.Keys({"alt+e"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitCode(), 0);
}

/// As the uninstaller does it, through the library's exports: nothing on the screen does this.
void Journey::RemoveTheAssociations()
{
    const modules::SharedLibrary unsetup(InstalledFile("libunsetup.so"));
    for (const char* name : {"UninstInitialize", "UninstUnInitialize"}) {
        auto* function = unsetup.Find<int(std::uint32_t, std::uint32_t, std::uint32_t)>(name);
        ASSERT_TRUE(function) << name;
        EXPECT_EQ(function(0, 0, 0), 0) << name;
    }
    EXPECT_NE(DefaultProgramFor("image/jpeg"), kRetouchJpeg);
    EXPECT_FALSE(ReadFile(HomePath(".config/mimeapps.list")).contains("Tessaly.Retouch"));
    EXPECT_TRUE(QDir(HomePath(".local/share/applications")).entryList({"*Retouch*"}).isEmpty());
}

} // namespace tessaly::journey
