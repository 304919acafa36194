#include "player/player/player_window.h"

#include "player/player/player_texts.h"
#include "player/player/text_panel.h"
#include "player/player/thumbnail_sheet.h"
#include "player/viewer/jpeg_decoder.h"
#include "player/viewer/message_box.h"
#include "player/viewer/picture_view.h"
#include "player/viewer/texts.h"
#include "player/viewer/toolbar.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>

#include <algorithm>

namespace tessaly::player {
namespace {

using viewer::Icon;
namespace vt = viewer::texts;

constexpr int kStatusWidth = 175;
constexpr int kTickMs = 10;
constexpr int kLeastHeight = 250;
constexpr int kToolbarEndMargin = 10;
constexpr int kScreenEdge = 10;
constexpr int kPanelLeast = 250;
constexpr int kPanelMost = 400;

} // namespace

PlayerWindow::PlayerWindow(const PackageReader& package, bool hasWaveDevice, int width, int height)
    : Fl_Double_Window(width, height, viewer::Text(vt::kCaption)), m_package(package),
      m_header(package.Header()), m_audio(hasWaveDevice), m_timer([this] { Tick(); })
{
    if (!m_audio) {
        m_header.soundsPresent = false;
        m_header.midiIncluded = false;
    }
    m_soundOn = m_header.soundsPresent || m_header.midiIncluded;
    m_textShown = m_header.fieldCount > 0;
    BuildToolbar();
    const int top = viewer::Toolbar::kHeight;
    m_view = new viewer::PictureView(0, top, width, height - top);
    m_sheet = new ThumbnailSheet(m_package, 0, top, width, height - top);
    m_sheet->hide();
    m_sheet->onSelect = [this](int index) { SelectThumbnail(index); };
    m_sheet->onDoubleClick = [this] {
        if (CanShowThumbnails())
            ToggleThumbnails();
    };
    if (m_header.fieldCount > 0)
        m_panel = new TextPanel(m_package.FieldNames(), width / 2, top, width / 2, height - top);
    end();
    resizable(this);
    // The status and the link button stay in view: the window opens and stays as wide as the toolbar.
    size_range(m_leastWidth, kLeastHeight);
    if (w() < m_leastWidth)
        size(std::min(m_leastWidth, Fl::w() - kScreenEdge), h());
    LayOut();
    UpdateButtons();
}

PlayerWindow::~PlayerWindow()
{
    m_timer.Stop();
    m_soundPlayer.Stop();
    m_musicPlayer.Stop();
}

void PlayerWindow::BuildToolbar()
{
    m_leastWidth = kLeastWidth;
    m_toolbar = new viewer::Toolbar(0, 0, w());
    m_toolbar->begin();
    m_play = m_toolbar->Add(Icon::Play, viewer::Text(vt::kPlay), [this] { StartShow(); });
    m_stop = m_toolbar->Add(Icon::Stop, viewer::Text(vt::kStop), [this] { StopShow(); });
    m_toolbar->AddSeparator();
    m_first = m_toolbar->Add(Icon::First, viewer::Text(vt::kFirst), [this] { First(); });
    m_previous = m_toolbar->Add(Icon::Previous, viewer::Text(vt::kPrevious), [this] { Previous(); });
    m_next = m_toolbar->Add(Icon::Next, viewer::Text(vt::kNext), [this] { Next(); });
    m_last = m_toolbar->Add(Icon::Last, viewer::Text(vt::kLast), [this] { Last(); });
    m_toolbar->AddSeparator();
    m_toolbar->Add(Icon::GoTo, viewer::Text(texts::kGoTo), [this] { GoToDialog(); });
    m_toolbar->AddSeparator();
    m_text = m_toolbar->Add(
        Icon::Text, viewer::Text(texts::kText), [this] { ToggleText(); }, true);
    m_thumbnails = m_toolbar->Add(
        Icon::Thumbnails, viewer::Text(texts::kThumbnails), [this] { ToggleThumbnails(); }, true);
    m_sound = m_toolbar->Add(
        Icon::Sound, viewer::Text(texts::kSound), [this] { ToggleSound(); }, true);
    m_full = m_toolbar->Add(
        Icon::FullScreen, viewer::Text(viewer::texts::kFullScreen), [this] { ToggleFullScreen(); }, true);
    m_toolbar->AddSeparator();
    m_print = m_toolbar->Add(Icon::Print, viewer::Text(texts::kPrint), [this] { Print(); });
    m_options = m_toolbar->Add(Icon::Options, viewer::Text(vt::kOptions), [this] { Options(); });
    m_toolbar->AddSeparator();
    m_about = m_toolbar->Add(Icon::About, viewer::Text(vt::kAbout), [this] { About(); });
    m_status = m_toolbar->AddStatus(kStatusWidth);
    m_leastWidth = std::max(kLeastWidth, m_status->x() + m_status->w() + kToolbarEndMargin);
    if (m_header.linkButton) {
        m_toolbar->AddSeparator();
        viewer::ToolButton* link = m_toolbar->Add(Icon::Link, m_package.Link(), [this] { OpenLink(); });
        m_leastWidth = link->x() + link->w() + kToolbarEndMargin;
    }
    m_toolbar->end();
}

bool PlayerWindow::CanShowThumbnails() const
{
    return m_header.thumbnailsIncluded && m_header.picturesIncluded;
}

void PlayerWindow::Start()
{
    if (m_header.thumbnailsIncluded) {
        m_thumbnailMode = true;
        m_view->hide();
        m_sheet->show();
        m_sheet->SetCurrent(m_current);
        LoadTexts();
        PlaySound();
    } else {
        ShowCurrent(true);
    }
    UpdateTooltips();
    UpdateButtons();
}

void PlayerWindow::LayOut()
{
    // In full screen the picture fills the screen; the toolbar shows over it while the mouse is near the top.
    const int top = m_fullScreen ? 0 : viewer::Toolbar::kHeight;
    m_toolbar->resize(0, 0, w(), viewer::Toolbar::kHeight);
    int pictureWidth = w();
    if (m_panel) {
        if (m_textShown && !m_fullScreen) {
            const int panelWidth = std::clamp(w() / 2, kPanelLeast, kPanelMost);
            pictureWidth = std::max(0, w() - panelWidth);
            m_panel->resize(pictureWidth, top, w() - pictureWidth, h() - top);
            m_panel->show();
        } else {
            m_panel->hide();
        }
    }
    m_view->resize(0, top, pictureWidth, h() - top);
    m_sheet->resize(0, top, pictureWidth, h() - top);
    redraw();
}

void PlayerWindow::resize(int x, int y, int width, int height)
{
    Fl_Double_Window::resize(x, y, width, height);
    LayOut();
}

void PlayerWindow::ShowCurrent(bool withSound)
{
    if (!m_header.picturesIncluded)
        return;
    if (m_decoded != m_current) {
        const auto bytes = m_package.Read(m_package.Entries()[static_cast<std::size_t>(m_current)].picture);
        if (!bytes)
            viewer::WarnAndExit(vt::kReadError);
        // Decoding at no more than the screen needs keeps large pictures quick; they are shown shrunk.
        auto picture = viewer::DecodeJpeg({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()},
                                          {.atLeastWidth = Fl::w(), .atLeastHeight = Fl::h()});
        if (!picture)
            viewer::WarnAndExit(vt::kReadError);
        m_view->SetPicture(std::move(*picture));
        m_decoded = m_current;
        LoadTexts();
    }
    m_lastChange = std::chrono::steady_clock::now();
    if (withSound)
        PlaySound();
    m_view->redraw();
}

void PlayerWindow::SelectThumbnail(int index)
{
    if (index == m_current)
        return;
    m_current = index;
    m_sheet->SetCurrent(index);
    m_lastChange = std::chrono::steady_clock::now();
    LoadTexts();
    PlaySound();
}

void PlayerWindow::LoadTexts()
{
    m_title = viewer::Text(vt::kCaption);
    const auto texts = m_package.Texts(static_cast<std::size_t>(m_current));
    if (texts && m_header.showNames && !texts->name.empty())
        m_title += " - " + texts->name;
    // Texts that can't be read are said so, and never left standing from the picture before.
    if (m_panel)
        m_panel->SetValues(texts ? texts->fields : std::vector<std::string>{});
    if (!texts)
        viewer::Warn(vt::kReadError);
    label(m_title.c_str());
    m_statusText =
        viewer::Format(vt::kPictureOf, m_current + 1L, static_cast<long>(m_package.Entries().size()));
    m_status->label(m_statusText.c_str());
    m_toolbar->redraw();
}

void PlayerWindow::PlaySound()
{
    if (!m_header.soundsPresent || !m_soundOn)
        return;
    const ByteRange range = m_package.Entries()[static_cast<std::size_t>(m_current)].sound;
    if (range.empty()) {
        m_soundPlayer.Stop();
        return;
    }
    // A sound that can't be read or played stays silent.
    if (const auto bytes = m_package.Read(range))
        m_soundPlayer.Play({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, false);
}

void PlayerWindow::GoTo(int index)
{
    const int count = static_cast<int>(m_package.Entries().size());
    if (index < 0 || index >= count)
        return;
    if (m_thumbnailMode) {
        SelectThumbnail(index);
        return;
    }
    m_current = index;
    ShowCurrent(true);
}

void PlayerWindow::First()
{
    GoTo(0);
}

void PlayerWindow::Last()
{
    GoTo(static_cast<int>(m_package.Entries().size()) - 1);
}

void PlayerWindow::Next()
{
    const int count = static_cast<int>(m_package.Entries().size());
    if (m_thumbnailMode)
        GoTo(MoveSelection(m_sheet->Grid(), m_current, count, SheetMove::NextPage));
    else
        GoTo((m_current + 1) % count);
}

void PlayerWindow::Previous()
{
    const int count = static_cast<int>(m_package.Entries().size());
    if (m_thumbnailMode)
        GoTo(MoveSelection(m_sheet->Grid(), m_current, count, SheetMove::PreviousPage));
    else
        GoTo(m_current == 0 ? count - 1 : m_current - 1);
}

void PlayerWindow::StartShow()
{
    if (m_playing)
        return;
    m_playing = true;
    UpdateButtons();
    if (m_thumbnailMode)
        SelectThumbnail(MoveSelection(m_sheet->Grid(), m_current,
                                      static_cast<int>(m_package.Entries().size()), SheetMove::Right));
    else
        GoTo((m_current + 1) % static_cast<int>(m_package.Entries().size()));
    m_lastChange = std::chrono::steady_clock::now();
    m_timer.Start(kTickMs);
    if (m_soundOn && m_header.midiIncluded) {
        const auto& midi = m_package.Midi();
        m_musicPlayer.Play({reinterpret_cast<const uint8_t*>(midi.data()), midi.size()}, true);
    }
}

void PlayerWindow::StopShow()
{
    if (!m_playing)
        return;
    m_playing = false;
    m_timer.Stop();
    if (m_audio) {
        m_soundPlayer.Stop();
        m_musicPlayer.Stop();
    }
    UpdateButtons();
}

void PlayerWindow::Tick()
{
    if (!m_playing || m_soundPlayer.IsPlaying())
        return;
    const auto waited = std::chrono::steady_clock::now() - m_lastChange;
    if (waited < std::chrono::milliseconds(m_header.delayMs))
        return;
    m_lastChange = std::chrono::steady_clock::now();
    const int count = static_cast<int>(m_package.Entries().size());
    if (m_thumbnailMode)
        SelectThumbnail(MoveSelection(m_sheet->Grid(), m_current, count, SheetMove::Right));
    else
        GoTo((m_current + 1) % count);
}

void PlayerWindow::ToggleText()
{
    if (!m_panel)
        return;
    m_textShown = !m_textShown;
    LayOut();
    UpdateButtons();
}

void PlayerWindow::ToggleSound()
{
    if (!m_audio || !(m_header.soundsPresent || m_header.midiIncluded))
        return;
    m_soundOn = !m_soundOn;
    if (!m_soundOn) {
        m_soundPlayer.Stop();
        m_musicPlayer.Stop();
    } else if (m_playing && m_header.midiIncluded && !m_musicPlayer.IsPlaying()) {
        const auto& midi = m_package.Midi();
        m_musicPlayer.Play({reinterpret_cast<const uint8_t*>(midi.data()), midi.size()}, true);
    }
    UpdateButtons();
}

void PlayerWindow::ToggleThumbnails()
{
    if (!CanShowThumbnails() || m_fullScreen)
        return;
    m_thumbnailMode = !m_thumbnailMode;
    if (m_thumbnailMode) {
        m_view->hide();
        m_sheet->SetCurrent(m_current);
        m_sheet->show();
    } else {
        m_sheet->hide();
        m_view->show();
        ShowCurrent(false);
    }
    UpdateTooltips();
    UpdateButtons();
    redraw();
}

void PlayerWindow::ToggleFullScreen()
{
    if (!m_header.picturesIncluded)
        return;
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        m_thumbnailsBeforeFullScreen = m_thumbnailMode;
        if (m_thumbnailMode)
            ToggleThumbnailsForFullScreen(false);
        m_toolbar->hide();
        remove(m_toolbar); // drawn last, over the picture
        add(m_toolbar);
        fullscreen();
    } else {
        fullscreen_off();
        remove(m_toolbar);
        insert(*m_toolbar, 0);
        m_toolbar->show();
        if (m_thumbnailsBeforeFullScreen)
            ToggleThumbnailsForFullScreen(true);
    }
    LayOut();
    UpdateButtons();
}

void PlayerWindow::ToggleThumbnailsForFullScreen(bool on)
{
    m_thumbnailMode = on;
    on ? m_sheet->show() : m_sheet->hide();
    on ? m_view->hide() : m_view->show();
    if (on)
        m_sheet->SetCurrent(m_current);
    else
        ShowCurrent(false);
    UpdateTooltips();
}

void PlayerWindow::UpdateTooltips()
{
    m_first->SetTooltip(viewer::Text(m_thumbnailMode ? texts::kFirstPage : vt::kFirst));
    m_previous->SetTooltip(viewer::Text(m_thumbnailMode ? texts::kPreviousPage : vt::kPrevious));
    m_next->SetTooltip(viewer::Text(m_thumbnailMode ? texts::kNextPage : vt::kNext));
    m_last->SetTooltip(viewer::Text(m_thumbnailMode ? texts::kLastPage : vt::kLast));
}

void PlayerWindow::UpdateButtons()
{
    const bool sounds = m_audio && (m_header.soundsPresent || m_header.midiIncluded);
    m_play->Enable(!m_playing);
    m_stop->Enable(m_playing);
    m_options->Enable(!m_playing);
    m_about->Enable(!m_playing);
    m_print->Enable(!m_playing);
    m_text->Enable(m_panel != nullptr && !m_fullScreen);
    m_thumbnails->Enable(CanShowThumbnails() && !m_fullScreen);
    m_sound->Enable(sounds);
    m_full->Enable(m_header.picturesIncluded);
    m_text->value(m_panel != nullptr && m_textShown);
    m_thumbnails->value(m_thumbnailMode);
    m_sound->value(sounds && m_soundOn);
    m_full->value(m_fullScreen);
    m_toolbar->redraw();
}

} // namespace tessaly::player
