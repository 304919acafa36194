#include "album/operations/edit_session.h"

#include "platform/base/open_files.h"
#include "platform/desktop/openers.h"

#include <QCryptographicHash>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

/// How long a program that was handed the file may take to open it.
constexpr std::chrono::seconds kHandOffWait{10};
constexpr std::chrono::seconds kMissingTolerance{30};

/// The system refuses a lease on such a file. False where it can't tell.
bool IsOpenForWriting(const QString& path)
{
    const int file = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    // A writer who comes during the lease raises a signal: let it be one that is ignored.
    const bool refused =
        fcntl(file, F_SETSIG, SIGURG) == 0 && fcntl(file, F_SETLEASE, F_RDLCK) != 0 && errno == EAGAIN;
    close(file);
    return refused;
}

} // namespace

CEditSession::CEditSession(QString path)
    : m_path(std::move(path)), m_taken(ReadStamp()), m_seen(m_taken), m_missingUntil(kMissingTolerance)
{
}

bool CEditSession::Launch(const QStringList& command)
{
    const Stamp launched = ReadStamp();
    const auto processId = desktop::StartCommand(command);
    if (!processId)
        return false;
    m_programs.push_back(*processId);
    m_launched = launched;
    return true;
}

CEditSession::Event CEditSession::Poll()
{
    WatchPrograms();
    const Event event = PollFile();
    // A change that has not been told as a save is still being written, or waits to be told: the session
    // ends only after its last save.
    if (event != Event::None || !m_programs.empty() || m_seen != m_taken)
        return event;
    return IsLetGo() ? Event::Ended : Event::None;
}

bool CEditSession::IsLetGo() const
{
    // A missing file may be in the middle of a save: it has time of its own.
    const Stamp now = ReadStamp();
    if (!now)
        return false;
    if (const auto file = IdentifyFile(m_path); file && IsOpenInOtherProcess(*file))
        return false;
    // After a save the programs have done what they were started for. Without one, a program that was handed
    // the file may not have opened it yet.
    return now != m_launched || m_handOffWait.hasExpired();
}

CEditSession::Event CEditSession::PollFile()
{
    const Stamp before = std::exchange(m_seen, ReadStamp());
    if (before)
        m_missingUntil.setRemainingTime(kMissingTolerance);
    if (!m_seen)
        return m_missingUntil.hasExpired() ? Event::Ended : Event::None;
    if (m_seen == m_taken || m_seen != before || IsOpenForWriting(m_path))
        return Event::None;
    m_taken = m_seen;
    return Event::Saved;
}

bool CEditSession::TakeChange()
{
    const Stamp now = ReadStamp();
    return now && std::exchange(m_taken, now) != now;
}

QByteArray CEditSession::Digest() const
{
    QFile file(m_path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
}

CEditSession::Stamp CEditSession::ReadStamp() const
{
    struct stat status;
    if (stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return std::nullopt;
    return Stamp(
        {static_cast<qint64>(status.st_ino), status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec});
}

void CEditSession::WatchPrograms()
{
    const bool wereRunning = !m_programs.empty();
    std::erase_if(m_programs, [](qint64 processId) { return !desktop::IsProcessRunning(processId); });
    if (wereRunning && m_programs.empty())
        m_handOffWait.setRemainingTime(kHandOffWait);
}

} // namespace tessaly
