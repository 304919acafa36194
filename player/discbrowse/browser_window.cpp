#include "player/discbrowse/browser_window.h"

#include "player/discbrowse/browser_texts.h"
#include "player/discbrowse/options_dialog.h"
#include "player/viewer/files.h"
#include "player/viewer/full_screen.h"
#include "player/viewer/jpeg_decoder.h"
#include "player/viewer/message_box.h"
#include "player/viewer/picture_view.h"
#include "player/viewer/save_chooser.h"
#include "player/viewer/texts.h"
#include "player/viewer/toolbar.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>

namespace tessaly::discbrowse {
namespace {

using viewer::Icon;
namespace vt = viewer::texts;

constexpr int kStatusWidth = 220;
constexpr int kFastestMs = 10;
constexpr int kLeastWidth = 540; // a little under the least size that the window opens at
constexpr int kLeastHeight = 380;

std::string WithJpegEnding(std::string path)
{
    const std::string name = viewer::FileName(path);
    if (name.find('.') == std::string::npos)
        path += ".JPG";
    return path;
}

// Why a picture could not be read: a file that opens but cannot be read (a folder, a damaged disc) is a read
// error, one far larger than any picture an invalid picture, anything else a failed open.
int ReadFailure(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return vt::kOpenFailed;
    ::close(fd);
    return viewer::IsTooLargeToRead(path) ? vt::kInvalidPicture : vt::kReadError;
}

} // namespace

BrowserWindow::BrowserWindow(Disc disc, int width, int height)
    : Fl_Double_Window(width, height, viewer::Text(vt::kCaption)), m_disc(std::move(disc)),
      m_delayMs(m_disc.index.delayMs), m_timer([this] { Next(); })
{
    color(FL_BLACK);
    BuildToolbar();
    m_view = new viewer::PictureView(0, viewer::Toolbar::kHeight, width, height - viewer::Toolbar::kHeight);
    m_view->callback(
        [](Fl_Widget*, void* data) {
            auto* window = static_cast<BrowserWindow*>(data);
            if (window->IsFullScreen() && viewer::IsLeavingClick())
                window->ToggleFullScreen();
        },
        this);
    end();
    resizable(m_view);
    size_range(kLeastWidth, kLeastHeight);
    UpdateButtons();
}

void BrowserWindow::BuildToolbar()
{
    m_toolbar = new viewer::Toolbar(0, 0, w());
    m_toolbar->begin();
    m_play = m_toolbar->Add(Icon::Play, viewer::Text(vt::kPlay), [this] { StartShow(); });
    m_stop = m_toolbar->Add(Icon::Stop, viewer::Text(vt::kStop), [this] { StopShow(); });
    m_toolbar->AddSeparator();
    m_toolbar->Add(Icon::First, viewer::Text(vt::kFirst), [this] { First(); });
    m_toolbar->Add(Icon::Previous, viewer::Text(vt::kPrevious), [this] { Previous(); });
    m_toolbar->Add(Icon::Next, viewer::Text(vt::kNext), [this] { Next(); });
    m_toolbar->Add(Icon::Last, viewer::Text(vt::kLast), [this] { Last(); });
    m_toolbar->AddSeparator();
    m_save = m_toolbar->Add(Icon::Save, viewer::Text(texts::kSaveAs), [this] { SaveAs(); });
    m_music = m_toolbar->Add(
        Icon::Music, viewer::Text(texts::kMusic), [this] { ToggleMusic(); }, true);
    m_full = m_toolbar->Add(
        Icon::FullScreen, viewer::Text(viewer::texts::kFullScreen), [this] { ToggleFullScreen(); }, true);
    m_toolbar->AddSeparator();
    m_options = m_toolbar->Add(Icon::Options, viewer::Text(vt::kOptions), [this] { Options(); });
    m_toolbar->AddSeparator();
    m_about = m_toolbar->Add(Icon::About, viewer::Text(vt::kAbout), [this] { About(); });
    m_status = m_toolbar->AddStatus(kStatusWidth);
    m_toolbar->end();
}

void BrowserWindow::ShowPicture(size_t index)
{
    if (index >= m_disc.paths.size())
        return;
    const auto bytes = viewer::ReadWholeFile(m_disc.paths[index]);
    if (!bytes)
        viewer::WarnAndExit(ReadFailure(m_disc.paths[index]));
    // Decoding at no more than the screen needs makes large photos quick; they are shown shrunk anyway.
    auto picture = viewer::DecodeJpeg(*bytes, {.atLeastWidth = Fl::w(), .atLeastHeight = Fl::h()});
    if (!picture)
        viewer::WarnAndExit(vt::kInvalidPicture);
    m_current = index;
    m_view->SetPicture(std::move(*picture));

    const DiscPicture& shown = m_disc.index.pictures[index];
    m_title = viewer::Text(vt::kCaption);
    if (m_disc.index.showNames && !shown.title.empty())
        m_title += " - " + shown.title;
    label(m_title.c_str());
    m_statusText =
        viewer::Format(vt::kPictureOf, static_cast<long>(index + 1), static_cast<long>(m_disc.paths.size()));
    m_status->label(m_statusText.c_str());
    m_toolbar->redraw();
    UpdateCaptions();
}

void BrowserWindow::Next()
{
    ShowPicture((m_current + 1) % m_disc.paths.size());
}

void BrowserWindow::Previous()
{
    ShowPicture(m_current == 0 ? m_disc.paths.size() - 1 : m_current - 1);
}

void BrowserWindow::UpdateCaptions()
{
    std::vector<std::string> lines;
    if (m_fieldsShown) {
        for (const DataField& field : m_disc.index.pictures[m_current].fields)
            lines.push_back(field.hasValue ? field.value : std::string());
    }
    m_view->SetCaptions(std::move(lines), m_fieldsShown ? static_cast<int>(m_disc.index.MostFields()) : 0);
}

bool BrowserWindow::HasMusic() const
{
    return !m_disc.music.empty() && viewer::HasWaveDevice();
}

int BrowserWindow::TimerDelay() const
{
    // A delay of 0 from the index is as fast as the timer goes; a negative one never comes round.
    if (m_delayMs < 0)
        return INT_MAX;
    return std::max(m_delayMs, kFastestMs);
}

void BrowserWindow::PlayMusic()
{
    if (const auto bytes = viewer::ReadWholeFile(m_disc.music))
        m_musicPlayer.Play(*bytes, true);
}

void BrowserWindow::StartShow()
{
    if (m_playing)
        return;
    m_playing = true;
    UpdateButtons();
    Next();
    m_timer.Start(TimerDelay());
    if (m_musicOn && HasMusic())
        PlayMusic();
    UpdateButtons();
}

void BrowserWindow::StopShow()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.Stop();
    m_musicPlayer.Stop();
    UpdateButtons();
}

void BrowserWindow::ToggleMusic()
{
    m_musicOn = !m_musicOn;
    if (HasMusic()) {
        if (m_musicOn)
            PlayMusic();
        else
            m_musicPlayer.Stop();
    }
    UpdateButtons();
}

void BrowserWindow::UpdateButtons()
{
    m_play->Enable(!m_playing);
    m_stop->Enable(m_playing);
    m_options->Enable(!m_playing);
    m_about->Enable(!m_playing);
    m_save->Enable(!m_playing);
    m_music->Enable(m_playing && HasMusic());
    m_music->value(m_musicPlayer.IsPlaying() || (m_playing && m_musicOn && HasMusic()));
    m_full->value(m_fullScreen);
    m_toolbar->redraw();
}

void BrowserWindow::ToggleFullScreen()
{
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        m_toolbar->hide();
        fullscreen();
    } else {
        fullscreen_off();
        m_toolbar->show();
    }
    Layout();
    UpdateButtons();
}

void BrowserWindow::Layout()
{
    // The picture stays below the toolbar's band in full screen too: the toolbar comes back there when the
    // pointer nears the top, and would otherwise be painted over by the picture it shares its place with.
    const int top = viewer::Toolbar::kHeight;
    m_toolbar->resize(0, 0, w(), top);
    m_view->resize(0, top, w(), h() - top);
    redraw();
}

void BrowserWindow::resize(int x, int y, int width, int height)
{
    Fl_Double_Window::resize(x, y, width, height);
    Layout();
}

void BrowserWindow::Options()
{
    if (m_playing)
        return;
    ShowOptions options{m_delayMs, m_fieldsShown};
    if (!EditOptions(options, m_disc.index.MostFields() > 0))
        return;
    m_delayMs = options.delayMs;
    m_fieldsShown = options.fieldsShown;
    UpdateCaptions();
}

void BrowserWindow::About()
{
    viewer::ShowMessage(viewer::MessageKind::Information, viewer::Text(vt::kAbout),
                        viewer::Text(texts::kAboutText));
}

void BrowserWindow::SaveAs()
{
    const std::string source = m_disc.paths[m_current];
    const auto target = viewer::AskSavePath({.title = viewer::Text(texts::kSaveAs),
                                             .filter = viewer::Text(texts::kSaveFilter),
                                             .suggested = source,
                                             .written = WithJpegEnding});
    if (!target)
        return;
    switch (viewer::CopyFileSafely(source, *target)) {
    case viewer::CopyResult::Copied:
        break;
    case viewer::CopyResult::SourceUnreadable:
        viewer::Warn(vt::kReadError);
        break;
    case viewer::CopyResult::TargetUnwritable:
        viewer::Warn(vt::kWriteError);
        break;
    }
}

int BrowserWindow::handle(int event)
{
    switch (event) {
    case FL_SHORTCUT:
    case FL_KEYBOARD:
        switch (Fl::event_key()) {
        case ' ':
            m_playing ? StopShow() : StartShow();
            return 1;
        case FL_Left:
            Previous();
            return 1;
        case FL_Right:
            Next();
            return 1;
        case FL_F + 1:
            if (!m_playing)
                About();
            return 1;
        case FL_F + 2:
            ToggleFullScreen();
            return 1;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return viewer::FinishWindowEvent(event, *this, m_fullScreen, *m_toolbar, [this] { ToggleFullScreen(); });
}

} // namespace tessaly::discbrowse
