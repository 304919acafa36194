#include "album/operations/edit_session.h"

#include "platform/desktop/openers.h"

#include <QCryptographicHash>
#include <QFile>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

constexpr std::chrono::seconds kQuickExit{10};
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
    const auto processId = desktop::StartCommand(command);
    if (processId)
        m_programs.push_back({*processId, QDeadlineTimer(kQuickExit)});
    return processId.has_value();
}

CEditSession::Event CEditSession::Poll()
{
    WatchPrograms();
    if (m_programs.empty() && !m_handedOn)
        return Event::Ended;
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
    // An end that is noticed late may have been a quick one all the same.
    for (auto program = m_programs.begin(); program != m_programs.end();) {
        if (desktop::IsProcessRunning(program->processId)) {
            program->stayed = program->quickExit.hasExpired();
            ++program;
        } else {
            m_handedOn |= !program->stayed;
            program = m_programs.erase(program);
        }
    }
}

} // namespace tessaly
