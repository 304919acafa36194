#include "mendery/app/database_care.h"

#include "platform/base/errors.h"
#include "platform/sql/maintenance.h"
#include "resources/strings/general.h"
#include "resources/strings/mendery.h"
#include "shared/database/library_database.h"
#include "shared/support/background_work.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

#include <QFileInfo>

#include <optional>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr int kPercent = 100;

enum class Outcome { Done, Failed, Stopped };

/// The progress dialog of work that runs on another thread.
class Task {
public:
    Task(StringId caption, Animation animation)
        : m_progress(caption, StringId::None, animation, StopButton::Shown)
    {
        m_progress.Create();
        m_poll.callOnTimeout([this] { Poll(); });
        m_poll.start(50ms);
    }

    /// A failure queues its reason.
    Outcome Run(StringId status, const std::function<void(std::stop_token)>& work)
    {
        m_progress.SetStatusId(status);
        Poll();
        const bool done = !m_stop.stop_requested() && RunInBackground([&] {
            work(m_stop.get_token());
            return true;
        });
        return done ? Outcome::Done : m_stop.stop_requested() ? Outcome::Stopped : Outcome::Failed;
    }

    /// From any thread.
    void SetPercentage(int percentage)
    {
        QMetaObject::invokeMethod(&m_progress, [this, percentage] {
            m_progress.SetRange(0, kPercent);
            m_progress.SetPos(percentage);
        });
    }

private:
    void Poll()
    {
        if (m_progress.IsCancelled())
            m_stop.request_stop();
    }

    CDlgProgress m_progress;
    std::stop_source m_stop;
    QTimer m_poll;
};

bool HasRoomFor(const QString& database, const QString& place)
{
    const QFileInfo file(database);
    return !file.exists() || HasEnoughDiskSpace(place, file.size());
}

/// The message that tells how it went; none when it was stopped.
std::optional<StringId> RepairAndCompact(const QString& path)
{
    Task task(ids::OptimizeCaption, Animation::Sort);
    const Outcome repaired = task.Run(ids::RepairStatus, [&](std::stop_token stop) {
        SayingWhyNotOpened(path, [&] { sql::RepairDatabase(path, stop); });
    });
    if (repaired != Outcome::Done)
        return repaired == Outcome::Failed ? std::optional(ids::RepairFailed) : std::nullopt;
    const Outcome compacted = task.Run(ids::CompactStatus, [&](std::stop_token stop) {
        SayingWhyNotOpened(path, [&] { sql::CompactDatabase(path, stop); });
    });
    if (compacted != Outcome::Done)
        return compacted == Outcome::Failed ? std::optional(ids::CompactFailed) : std::nullopt;
    return ids::OptimizeSucceeded;
}

/// In a box of its own, after the box that gives the reasons of a failure.
void TellResult(StringId result)
{
    ShowPendingMessage();
    Ask({.text = LoadString(result),
         .buttons = QMessageBox::Ok,
         .defaultButton = QMessageBox::Ok,
         .icon = QMessageBox::Information,
         .caption = LoadString(ids::MenderyProgramName)});
}

} // namespace

void OptimizeDatabase(const QString& path)
{
    if (!HasRoomFor(path, path))
        return ReportMessage(ids::NoRoomToOptimize);
    if (Ask({.text = LoadString(ids::OptimizeTakesTime),
             .buttons = QMessageBox::Ok | QMessageBox::Cancel,
             .defaultButton = QMessageBox::Ok,
             .icon = QMessageBox::Information}) != QMessageBox::Ok)
        return;
    if (const auto result = RepairAndCompact(path))
        TellResult(*result);
}

void BackUpDatabaseAs(const QString& path, const QString& target)
{
    if (sql::BelongsToDatabase(path, target))
        return ReportMessage(ids::BackupOntoItself);
    if (!HasRoomFor(path, target))
        return ReportMessage(ids::NoRoomForBackup);

    Task task(ids::BackupCaption, Animation::Archive);
    const auto backUp = [&](std::stop_token stop) {
        SayingWhyNotOpened(path, [&] {
            sql::BackUpDatabase(path, target, stop, [&](int percentage) { task.SetPercentage(percentage); });
        });
    };
    const Outcome outcome = task.Run(ids::BackupStatus, backUp);
    if (outcome == Outcome::Done)
        ReportMessageInserts(ids::BackupSucceeded, Severity::Information,
                             {ShownPath(path), ShownPath(target)});
    else if (outcome == Outcome::Failed)
        ReportMessageString(ids::BackupFailed, ShownPath(target));
}

} // namespace tessaly
