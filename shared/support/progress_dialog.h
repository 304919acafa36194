#pragma once

#include "resources/string_table.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <memory>

namespace Ui {
class ProgressDialog;
}

namespace tessaly {

/// The looping pictures of the progress dialog.
enum class Animation {
    None = 0,
    Camera = 166, ///< pictures leave a device
    Export = 196, ///< pictures are written to files
    Player = 201, ///< pictures are packed into a player
    Archive = 1037,
    Restore = 1038,
    Delete = 16006,
    Sort = 16007,
    Search = 16008,
};

enum class StopButton { Hidden, Shown, StopOrSkip };

/// The "please wait" window for long work on the main thread. The calls made between units of work keep the
/// windows painted and let Stop be pressed; they are cheap enough to make for each of 100,000 items.
class CDlgProgress : public QDialog {
    Q_OBJECT

public:
    CDlgProgress(StringId caption, StringId status, Animation animation, StopButton stop);
    ~CDlgProgress() override;

    /// From now on the other windows take no input. The dialog appears, over `parent` or the active window,
    /// once the work has lasted a quarter of a second.
    bool Create(QWidget* parent = nullptr);
    void DestroyWindow();

    void SetStatus(const QString& text);
    void SetStatusId(StringId id);
    void SetRange(int lower, int upper);
    void SetStep(int step);
    void SetPos(int position);
    void OffsetPos(int offset);
    void StepIt();

    bool IsCancelled();
    void ResetCancel();

    /// Stop, Escape and the close button only set the flag: the caller decides when the work ends.
    void reject() override;

private:
    void MoveTo(qint64 position);
    void ScheduleUpdate();
    void Pump();
    void Reveal();
    void UpdateWidgets();

    std::unique_ptr<::Ui::ProgressDialog> m_ui;
    QTimer m_revealTimer;
    QDeadlineTimer m_nextPump;
    QString m_status;
    int m_position = 0;
    int m_step = 1;
    bool m_updateScheduled = false;
    bool m_cancelled = false;
    bool m_programWasActive = false;
};

} // namespace tessaly
