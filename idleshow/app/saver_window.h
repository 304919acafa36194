#pragma once

#include "idleshow/app/saver_command.h"
#include "idleshow/app/slide_source.h"
#include "shared/support/latest_job.h"

#include <QFont>
#include <QRasterWindow>
#include <QTimer>

namespace tessaly {

/// Shows one slide after another, making the next while the last is seen. In full-screen mode the user's
/// input ends the program.
class SaverWindow : public QRasterWindow {
public:
    SaverWindow(SaverMode mode, const SaverSettings& settings);

    /// Starts the show over all other windows or, when hosted, as their background.
    void CoverScreen();
    /// For a window that has its size. The start picture stays until the first slide is made.
    void StartShow();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SaverStage Stage() const;
    void LoadAhead();
    void Advance();
    void Present(SaverSlide slide);
    void CheckMouse(QPoint position);
    void WatchMouse();

    SaverMode m_mode;
    QFont m_font;
    std::shared_ptr<SlideSource> m_source; ///< shared with the job
    SaverSlide m_current;
    std::optional<SaverSlide> m_next;
    LatestJob m_job;
    QTimer m_timer; ///< at rest while the next slide is overdue
    QTimer m_mouseWatch;
    QPoint m_mouseAtStart;
};

} // namespace tessaly
