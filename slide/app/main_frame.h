#pragma once

#include "platform/base/result.h"
#include "shared/commands/command_set.h"
#include "slide/show/slide_view.h"

#include <QMainWindow>

namespace tessaly {

/// The slide show's window: bare on the whole screen, or an ordinary one with a menu and a toolbar.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame();

    CSlideDoc& Document() { return m_doc; }
    CSlideView& View() { return m_view; }

    /// Replaces the present show. An album without pictures is no failure: the user is told, and the window
    /// closes.
    Result ShowAlbum(const QString& database, const QString& albumId, const QString& title);
    void BringToFront();

signals:
    void Closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void PlaceInMiddleOfScreen();
    void BindCommands();
    void ShowTitle(const QString& title);
    void SetFullScreen(bool on);
    bool StartShow();
    void StopShow();
    void ToggleShow();
    void EditOptions();
    void ShowDeletedPictures();

    CSlideDoc m_doc;
    CSlideView m_view{m_doc};
    QToolBar* m_toolBar = nullptr;
    CommandSet m_commands{*this};
};

} // namespace tessaly
