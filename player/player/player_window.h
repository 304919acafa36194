#pragma once
// The player's main window: the toolbar, the picture or the thumbnail sheet, and the text panel.

#include "player/package/package_reader.h"
#include "player/viewer/slide_timer.h"
#include "player/viewer/sound.h"

#include <FL/Fl_Double_Window.H>

#include <chrono>
#include <string>

class Fl_Box;

namespace tessaly::viewer {
class PictureView;
class Toolbar;
class ToolButton;
} // namespace tessaly::viewer

namespace tessaly::player {

class TextPanel;
class ThumbnailSheet;

class PlayerWindow : public Fl_Double_Window {
public:
    static constexpr int kLeastWidth = 560; // without the link button

    PlayerWindow(const PackageReader& package, bool hasWaveDevice, int width, int height);
    ~PlayerWindow() override;

    /// Shows the first picture, or the thumbnail sheet when the package has thumbnails.
    void Start();

    void First();
    void Previous();
    void Next();
    void Last();
    void GoTo(int index);
    void StartShow();
    void StopShow();
    void ToggleText();
    void ToggleSound();
    void ToggleFullScreen();
    void ToggleThumbnails();
    void Options();
    void About();
    void GoToDialog();
    void Print();
    void OpenLink();
    void SaveAll();

    int Current() const { return m_current; }
    const std::string& StatusText() const { return m_statusText; }

    int handle(int event) override;
    void resize(int x, int y, int width, int height) override;

private:
    void BuildToolbar();
    bool HandleKey(int key);
    void ToggleThumbnailsForFullScreen(bool on);
    void LayOut();
    void ShowCurrent(bool withSound);
    void SelectThumbnail(int index);
    void LoadTexts();
    void PlaySound();
    void UpdateButtons();
    void UpdateTooltips();
    void Tick();
    bool CanShowThumbnails() const;

    const PackageReader& m_package;
    PackageHeader m_header; // with what this machine corrects: no sound without a device
    bool m_audio;
    int m_current = 0;
    int m_decoded = -1;
    int m_leastWidth = 0; // wider with the link button
    bool m_playing = false;
    bool m_thumbnailMode = false;
    bool m_fullScreen = false;
    bool m_textShown = false;
    bool m_soundOn = false;
    bool m_thumbnailsBeforeFullScreen = false;
    std::chrono::steady_clock::time_point m_lastChange;
    std::string m_title;
    std::string m_statusText;

    viewer::Toolbar* m_toolbar = nullptr;
    viewer::PictureView* m_view = nullptr;
    ThumbnailSheet* m_sheet = nullptr;
    TextPanel* m_panel = nullptr;
    Fl_Box* m_status = nullptr;
    viewer::ToolButton* m_play = nullptr;
    viewer::ToolButton* m_stop = nullptr;
    viewer::ToolButton* m_first = nullptr;
    viewer::ToolButton* m_previous = nullptr;
    viewer::ToolButton* m_next = nullptr;
    viewer::ToolButton* m_last = nullptr;
    viewer::ToolButton* m_text = nullptr;
    viewer::ToolButton* m_thumbnails = nullptr;
    viewer::ToolButton* m_sound = nullptr;
    viewer::ToolButton* m_full = nullptr;
    viewer::ToolButton* m_print = nullptr;
    viewer::ToolButton* m_options = nullptr;
    viewer::ToolButton* m_about = nullptr;

    viewer::SoundPlayer m_soundPlayer;
    viewer::SoundPlayer m_musicPlayer;
    viewer::SlideTimer m_timer;
};

} // namespace tessaly::player
