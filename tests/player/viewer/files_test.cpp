#include "player/viewer/files.h"

#include "tests/kit/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include <gtest/gtest.h>

namespace tessaly::viewer {
namespace {

// A disc's index may name anything: a pipe held open by a writer, or a device, would never end.
TEST(ReadWholeFile, ReadsOnlyRegularFiles)
{
    const std::string path = testkit::WriteFile(testkit::HomePath("disc/a.jpg"), "picture").toStdString();
    EXPECT_EQ(ReadWholeFile(path), (std::vector<uint8_t>{'p', 'i', 'c', 't', 'u', 'r', 'e'}));
    EXPECT_EQ(ReadWholeFile(testkit::HomePath("disc/missing.jpg").toStdString()), std::nullopt);
    EXPECT_EQ(ReadWholeFile(testkit::HomePath("disc").toStdString()), std::nullopt);
    EXPECT_EQ(ReadWholeFile("/dev/null"), std::nullopt);

    const std::string pipe = testkit::HomePath("disc/pipe.jpg").toStdString();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    auto read = std::async(std::launch::async, [&] { return ReadWholeFile(pipe); });
    const bool answered = read.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    ::close(writer); // lets a reader that waits for more go
    EXPECT_TRUE(answered);
    EXPECT_EQ(read.get(), std::nullopt);
}

// A file far larger than any picture or sound is refused by its size, before a byte of it is read.
TEST(ReadWholeFile, RefusesAFileAboveTheLimitUnread)
{
    const std::string path = testkit::WriteFile(testkit::HomePath("disc/huge.jpg"), "").toStdString();
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kLargestReadFile + 1)), 0); // sparse: no disc used
    EXPECT_TRUE(IsTooLargeToRead(path));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
    EXPECT_EQ(CopyFileSafely(path, testkit::HomePath("copy.jpg").toStdString()),
              CopyResult::SourceUnreadable);

    const std::string small = testkit::WriteFile(testkit::HomePath("disc/small.jpg"), "x").toStdString();
    EXPECT_FALSE(IsTooLargeToRead(small));
    EXPECT_FALSE(IsTooLargeToRead(testkit::HomePath("disc/missing.jpg").toStdString()));
}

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

// A name may have up to 255 bytes; the copy's temporary file must fit beside it, whatever its length.
TEST(CopyFileSafely, WritesAndReplacesFilesWithTheLongestNames)
{
    const std::string source = testkit::WriteFile(testkit::HomePath("a.jpg"), "picture").toStdString();
    QDir().mkpath(testkit::HomePath("saved"));
    for (const size_t length : {size_t{249}, size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string target =
            testkit::HomePath("saved/").toStdString() + std::string(length - 4, 'n') + ".jpg";
        EXPECT_EQ(CopyFileSafely(source, target), CopyResult::Copied);
        EXPECT_EQ(CopyFileSafely(source, target), CopyResult::Copied); // over the first copy
        EXPECT_EQ(testkit::ReadFile(QString::fromStdString(target)), "picture");
    }
    EXPECT_EQ(QDir(testkit::HomePath("saved")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// As everywhere in the suite, a link is followed: the file it names, in a folder of its own, is replaced
// there and keeps its mode, and the link stays. A link that names nothing is replaced itself.
TEST(CopyFileSafely, ReplacesTheFileThatALinkNames)
{
    const std::string source = testkit::WriteFile(testkit::HomePath("a.jpg"), "new").toStdString();
    const QString real = testkit::WriteFile(testkit::HomePath("elsewhere/real.jpg"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real), 0640), 0);
    QDir().mkpath(testkit::HomePath("saved"));
    const QString link = testkit::HomePath("saved/link.jpg");
    const QString dangling = testkit::HomePath("saved/dangling.jpg");
    ASSERT_EQ(::symlink("../elsewhere/real.jpg", QFile::encodeName(link)), 0);
    ASSERT_EQ(::symlink("missing.jpg", QFile::encodeName(dangling)), 0);

    EXPECT_EQ(CopyFileSafely(source, link.toStdString()), CopyResult::Copied);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testkit::ReadFile(real), "new");
    EXPECT_EQ(QFile::permissions(real),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QDir(testkit::HomePath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"real.jpg"});

    EXPECT_EQ(CopyFileSafely(source, dangling.toStdString()), CopyResult::Copied);
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(testkit::ReadFile(dangling), "new");
    EXPECT_EQ(QDir(testkit::HomePath("saved")).entryList(QDir::System | QDir::Files | QDir::Hidden),
              (QStringList{"dangling.jpg", "link.jpg"}));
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
