#include "platform/base/open_files.h"
#include "tests/kit/kit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace tessaly {
namespace {

using namespace testkit;

/// A program that holds `path` open until it ends, after `before` has run in its shell, which `view` (a
/// command and its arguments) may start in a view of the file system of its own.
class Holder {
public:
    explicit Holder(const QString& path, const QStringList& view = {}, const QString& before = "true")
        : m_process(Command(path, view, before).first(), Command(path, view, before).mid(1))
    {
        EXPECT_EQ(m_process.ReadLine(), "ready");
    }

private:
    static QStringList Command(const QString& path, const QStringList& view, const QString& before)
    {
        return view +
               QStringList{"sh", "-c", before + R"( && exec 3<"$0" && echo ready && exec sleep 1000)", path};
    }

    ChildProcess m_process;
};

/// A command that starts a program in a mount namespace of its own; empty where the system makes none.
QStringList OwnMounts()
{
    static const QStringList kView = {"unshare", "--user", "--map-root-user", "--mount"};
    static const bool available = QProcess::execute(kView.first(), kView.mid(1) + QStringList{"true"}) == 0;
    return available ? kView : QStringList();
}

bool IsOpenInOtherProcess(const QString& path)
{
    const auto file = IdentifyFile(path);
    return file && IsOpenInOtherProcess(*file);
}

TEST(OpenFiles, AFileIsFoundInTheProgramThatHoldsItByWhateverPath)
{
    const QString file = WriteFile(HomePath("photo.jpg"), "photo");
    const QString other = WriteFile(HomePath("other.jpg"), "other");
    std::filesystem::create_hard_link(file.toStdString(), HomePath("hard.jpg").toStdString());
    QFile::link(HomePath(""), HomePath("linked"));
    EXPECT_FALSE(IsOpenInOtherProcess(file));

    const Holder holder(file);
    EXPECT_TRUE(IsOpenInOtherProcess(file));
    EXPECT_TRUE(IsOpenInOtherProcess(HomePath("linked/photo.jpg")));
    EXPECT_TRUE(IsOpenInOtherProcess(HomePath("hard.jpg")));
    EXPECT_FALSE(IsOpenInOtherProcess(other));
    EXPECT_FALSE(IdentifyFile(HomePath("missing.jpg")));
}

TEST(OpenFiles, NeitherThisProgramNorAFileThatWasReplacedCounts)
{
    const QString file = WriteFile(HomePath("photo.jpg"), "photo");
    QFile mine(file);
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_FALSE(IsOpenInOtherProcess(file));

    // An editor that saves by renaming a new file over the old one, which a viewer still holds.
    const Holder viewer(file);
    const QString saved = WriteFile(HomePath("saved.jpg"), "edited");
    std::filesystem::rename(saved.toStdString(), file.toStdString());
    EXPECT_FALSE(IsOpenInOtherProcess(file));
}

TEST(OpenFiles, TheDiskAndTheInodeTellTheFileWhateverTheMountsOfItsHolder)
{
    const QStringList view = OwnMounts();
    if (view.isEmpty())
        GTEST_SKIP() << "this system makes no mount namespaces";
    const QString file = WriteFile(HomePath("photos/photo.jpg"), "photo");
    const QString bound = HomePath("bound");
    QDir().mkpath(bound);
    {
        // The same disk, mounted once more at another folder, where the holder opened it.
        const Holder holder(bound + "/photo.jpg", view,
                            QString(R"(mount --bind "%1" "%2")").arg(HomePath("photos"), bound));
        EXPECT_TRUE(IsOpenInOtherProcess(file));
    }
    {
        // Another file, on a disk of the holder's own, that lies at the very same path.
        const Holder holder(
            file, view,
            QString(R"(mount -t tmpfs none "%1" && echo other >"%1/photo.jpg")").arg(HomePath("photos")));
        EXPECT_FALSE(IsOpenInOtherProcess(file));
    }
}

TEST(OpenFiles, ADescriptorThatOnlyNamesTheFileDoesNotHoldIt)
{
    const QString file = WriteFile(HomePath("named.jpg"), "photo");
    const QByteArray path = QFile::encodeName(file);
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        const int named = open(path.constData(), O_PATH);
        const char sign = named >= 0 ? 'y' : 'n';
        if (write(ready[1], &sign, 1) == 1)
            pause();
        _exit(0);
    }
    close(ready[1]);
    char sign = 0;
    ASSERT_EQ(read(ready[0], &sign, 1), 1);
    close(ready[0]);
    EXPECT_EQ(sign, 'y');
    EXPECT_FALSE(IsOpenInOtherProcess(file));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

/// Makes every later look-up of a file's status by its path fail in this process, as a look into a mount
/// that has stopped answering would hang. That of a descriptor stays allowed: it asks nothing of another
/// process's file system.
bool RefuseStatusByPath()
{
    constexpr auto kAllow = SECCOMP_RET_ALLOW;
    constexpr auto kRefuse = SECCOMP_RET_ERRNO | EPERM;
    constexpr auto kLowWord = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4;
    const auto flags = [](int argument) {
        return static_cast<__u32>(offsetof(seccomp_data, args) + argument * sizeof(__u64) + kLowWord);
    };
    std::array filter{
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef SYS_stat
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_stat, 9, 0),
#else
        sock_filter BPF_JUMP(BPF_JMP | BPF_JA, 0, 0, 0),
#endif
#ifdef SYS_lstat
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_lstat, 8, 0),
#else
        sock_filter BPF_JUMP(BPF_JMP | BPF_JA, 0, 0, 0),
#endif
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_newfstatat, 2, 0),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_statx, 3, 0),
        sock_filter BPF_STMT(BPF_RET | BPF_K, kAllow),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flags(3)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flags(2)),
        sock_filter BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, AT_EMPTY_PATH, 0, 1),
        sock_filter BPF_STMT(BPF_RET | BPF_K, kAllow),
        sock_filter BPF_STMT(BPF_RET | BPF_K, kRefuse),
    };
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST(OpenFiles, TheFilesOfOtherProcessesAreNeverLookedUp)
{
    const QString file = WriteFile(HomePath("photo.jpg"), "photo");
    const Holder holder(file);
    const auto identity = IdentifyFile(file);
    ASSERT_TRUE(identity);

    enum Outcome { Found = 10, NotFound, NoFilter };
    const pid_t child = fork();
    if (child == 0) {
        if (!RefuseStatusByPath())
            _exit(NoFilter);
        struct stat status {};
        if (stat("/proc/self/exe", &status) == 0) // the filter is in force
            _exit(NoFilter);
        _exit(IsOpenInOtherProcess(*identity) ? Found : NotFound);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoFilter)
        GTEST_SKIP() << "this system takes no filter of system calls";
    EXPECT_EQ(WEXITSTATUS(status), Found);
}

} // namespace
} // namespace tessaly
