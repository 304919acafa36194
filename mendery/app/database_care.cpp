#include "mendery/app/database_care.h"

#include "platform/base/errors.h"
#include "platform/sql/maintenance.h"
#include "resources/strings/mendery.h"
#include "shared/support/background_work.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

#include <QFileInfo>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr int kPercent = 100;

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

    /// False when the work failed, which queues its reason and `failure`, or was stopped.
    bool Run(StringId status, CMessageRecord failure, const std::function<void(std::stop_token)>& work)
    {
        m_progress.SetStatusId(status);
        Poll();
        const bool done = !m_stop.stop_requested() && RunInBackground([&] {
            work(m_stop.get_token());
            return true;
        });
        if (!done && !m_stop.stop_requested())
            PostMessageRecord(std::move(failure));
        return done;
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

    Task task(ids::OptimizeCaption, Animation::Sort);
    if (task.Run(ids::RepairStatus, {.id = ids::RepairFailed, .severity = Severity::Information},
                 [&](std::stop_token stop) { sql::RepairDatabase(path, stop); }) &&
        task.Run(ids::CompactStatus, {.id = ids::CompactFailed, .severity = Severity::Information},
                 [&](std::stop_token stop) { sql::CompactDatabase(path, stop); }))
        ReportMessage(ids::OptimizeSucceeded, Severity::Information);
}

void BackUpDatabaseAs(const QString& path, const QString& target)
{
    if (sql::BelongsToDatabase(path, target))
        return ReportMessage(ids::BackupOntoItself);
    if (!HasRoomFor(path, target))
        return ReportMessage(ids::NoRoomForBackup);

    Task task(ids::BackupCaption, Animation::Archive);
    const auto backUp = [&](std::stop_token stop) {
        sql::BackUpDatabase(path, target, stop, [&](int percentage) { task.SetPercentage(percentage); });
    };
    if (task.Run(ids::BackupStatus, {.id = ids::BackupFailed, .inserts = {target}}, backUp))
        PostMessageRecord(
            {.id = ids::BackupSucceeded, .severity = Severity::Information, .inserts = {path, target}});
}

} // namespace tessaly
