#pragma once

#include <QDeadlineTimer>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace tessaly {

/// One file in the hands of other programs. It is looked up by its path each time, since many programs save
/// by renaming a new file over it.
class CEditSession {
public:
    explicit CEditSession(QString path);

    const QString& Path() const { return m_path; }

    /// Starts a program on the file; the session may have several.
    bool Launch(const QStringList& command);

    enum class Event { None, Saved, Ended };
    /// To be called a few times a second. A save is told once, when its writer is done.
    Event Poll();

    /// Notes which programs have ended, and how soon. Poll does so too.
    void WatchPrograms();

    /// Whether the file is another than when last asked or told, finished or not.
    bool TakeChange();

    /// Of the file's contents, for the saves that leave its size and time as they were. Empty when it is
    /// gone.
    QByteArray Digest() const;

private:
    /// The inode, the size, and the seconds and nanoseconds of the last writing.
    using Stamp = std::optional<std::array<qint64, 4>>;

    struct Program {
        qint64 processId;
        QDeadlineTimer quickExit;
        bool stayed = false; ///< seen running after that time
    };

    Stamp ReadStamp() const;

    QString m_path;
    Stamp m_taken;
    Stamp m_seen;
    QDeadlineTimer m_missingUntil;
    std::vector<Program> m_programs;
    /// A program that ends at once has passed the file to another, whose end can't be seen.
    bool m_handedOn = false;
};

} // namespace tessaly
