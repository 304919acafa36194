#include "platform/base/folders.h"
#include "shared/support/recent_libraries.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"

namespace tessaly {
namespace {

using namespace testkit;

TEST(MenderyProgram, RegisterShowsNothingEvenWithoutADatabase)
{
    testkit::Run(InstalledFile("mendery"), {"/Register"});
}

TEST(MenderyProgram, OptimizesTheLibrarysDatabaseBesideAnUnrelatedTempFile)
{
    TestLibrary library;
    library.Fill(library.AddAlbum("Trip"), 20, PictureOfBytes(QByteArray(100'000, 'p')));
    library.Sql("DELETE FROM KV_BLOB WHERE rowid > 4");
    const QString rows = library.Sql(".sha3sum");
    const QString unrelated = WriteFile(QFileInfo(library.Path()).dir().filePath("Temp.mdb"), "my notes");
    AddRecentLibrary(library.Path());

    const PrivateDisplay display;
    ChildProcess program(InstalledFile("mendery"));
    const ScreenWindow window = ScreenWindow::WaitFor("^Tessaly Mendery$");
    const auto confirmNextBox = [&] {
        QList<ScreenWindow> others;
        ASSERT_TRUE(WaitUntil([&] {
            others = ScreenWindow::Find("^Tessaly Mendery$");
            others.removeAll(window);
            return !others.isEmpty();
        }));
        others.front().Keys({"Return"});
        ASSERT_TRUE(others.front().WaitUntilGone());
    };

    window.Keys({"alt+o"});
    confirmNextBox();
    confirmNextBox();
    window.Keys({"alt+e"});
    ASSERT_TRUE(WaitUntil([&] { return program.state() == QProcess::NotRunning; }));

    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(library.Sql("PRAGMA freelist_count"), "0");
    EXPECT_EQ(library.Sql(".sha3sum"), rows);
    EXPECT_EQ(ReadFile(unrelated), "my notes");
}

} // namespace
} // namespace tessaly
