#pragma once

// The disc browser's main window: one picture of the disc at a time, with the toolbar above it.

#include "player/discbrowse/disc/disc.h"
#include "player/viewer/slide_timer.h"
#include "player/viewer/sound.h"

#include <FL/Fl_Double_Window.H>

namespace tessaly::viewer {
class PictureView;
class Toolbar;
class ToolButton;
} // namespace tessaly::viewer
class Fl_Box;

namespace tessaly::discbrowse {

class BrowserWindow : public Fl_Double_Window {
public:
    BrowserWindow(Disc disc, int width, int height);

    /// Shows picture `index`; a picture that cannot be shown ends the program with its message.
    void ShowPicture(size_t index);
    void Next();
    void Previous();
    void First() { ShowPicture(0); }
    void Last() { ShowPicture(m_disc.paths.size() - 1); }

    void StartShow();
    void StopShow();
    void ToggleFullScreen();
    void ToggleMusic();
    void Options();
    void About();
    void SaveAs();

    size_t Current() const { return m_current; }
    bool IsPlaying() const { return m_playing; }
    bool IsFullScreen() const { return m_fullScreen; }

    int handle(int event) override;
    void resize(int x, int y, int width, int height) override;

private:
    void BuildToolbar();
    void Layout();
    void UpdateCaptions();
    void UpdateButtons();
    bool HasMusic() const;
    void PlayMusic();
    int TimerDelay() const;

    Disc m_disc;
    size_t m_current = 0;
    int m_delayMs;
    bool m_playing = false;
    bool m_fullScreen = false;
    bool m_fieldsShown = false;
    bool m_musicOn = true;
    std::string m_title;

    viewer::Toolbar* m_toolbar = nullptr;
    viewer::PictureView* m_view = nullptr;
    Fl_Box* m_status = nullptr;
    viewer::ToolButton* m_play = nullptr;
    viewer::ToolButton* m_stop = nullptr;
    viewer::ToolButton* m_save = nullptr;
    viewer::ToolButton* m_music = nullptr;
    viewer::ToolButton* m_full = nullptr;
    viewer::ToolButton* m_options = nullptr;
    viewer::ToolButton* m_about = nullptr;
    std::string m_statusText;

    viewer::SoundPlayer m_musicPlayer;
    viewer::SlideTimer m_timer;
};

} // namespace tessaly::discbrowse
