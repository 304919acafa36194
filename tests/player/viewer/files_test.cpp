#include "player/viewer/files.h"

#include "tests/kit/folders.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace tessaly::viewer {
namespace {

TEST(CopyFileSafely, CopyingAFileOntoItselfKeepsIt)
{
    const QByteArray contents(70000, '\x42');
    const QString path = testkit::WriteFile(testkit::HomePath("disc/picture.jpg"), contents);
    EXPECT_EQ(CopyFileSafely(path.toStdString(), path.toStdString()), CopyResult::Copied);
    EXPECT_EQ(testkit::ReadFile(path), contents);
    EXPECT_EQ(QDir(testkit::HomePath("disc")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"picture.jpg"});
}

TEST(CopyFileSafely, ReplacesTheTargetOnlyWithTheWholeCopy)
{
    const QString source = testkit::WriteFile(testkit::HomePath("a.jpg"), "new picture");
    const QString target = testkit::WriteFile(testkit::HomePath("saved/b.jpg"), "old picture");
    EXPECT_EQ(CopyFileSafely(source.toStdString(), target.toStdString()), CopyResult::Copied);
    EXPECT_EQ(testkit::ReadFile(target), "new picture");

    EXPECT_EQ(CopyFileSafely(testkit::HomePath("missing.jpg").toStdString(), target.toStdString()),
              CopyResult::SourceUnreadable);
    EXPECT_EQ(testkit::ReadFile(target), "new picture");

    // A copy that cannot be put in place leaves the target and no stray file behind.
    QDir().mkpath(testkit::HomePath("saved/folder.jpg"));
    EXPECT_EQ(CopyFileSafely(source.toStdString(), testkit::HomePath("saved/folder.jpg").toStdString()),
              CopyResult::TargetUnwritable);
    EXPECT_EQ(CopyFileSafely(source.toStdString(), testkit::HomePath("missing/b.jpg").toStdString()),
              CopyResult::TargetUnwritable);
    EXPECT_EQ(
        QDir(testkit::HomePath("saved")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"b.jpg", "folder.jpg"}));
}

TEST(CopyFileSafely, ANewCopyHonoursTheUmaskAndAReplacedOneKeepsItsMode)
{
    const std::string source = testkit::WriteFile(testkit::HomePath("a.jpg"), "picture").toStdString();
    const std::string fresh = testkit::HomePath("fresh.jpg").toStdString();
    const std::string kept = testkit::WriteFile(testkit::HomePath("kept.jpg"), "old").toStdString();
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const mode_t before = ::umask(077);
    EXPECT_EQ(CopyFileSafely(source, fresh), CopyResult::Copied);
    EXPECT_EQ(CopyFileSafely(source, kept), CopyResult::Copied);
    ::umask(before);
    auto modeOf = [](const std::string& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(modeOf(fresh), 0600u);
    EXPECT_EQ(modeOf(kept), 0640u);
}

} // namespace
} // namespace tessaly::viewer
