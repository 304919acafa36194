#pragma once

// The viewers' toolbar: flat buttons with drawn icons and tooltips, separators, and a status text.

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaly::viewer {

enum class Icon {
    Play,
    Stop,
    First,
    Previous,
    Next,
    Last,
    Save,
    Music,
    Sound,
    FullScreen,
    Options,
    About,
    Print,
    GoTo,
    Text,
    Thumbnails,
    Link
};

/// Draws `icon` in the square of side `size` at (x, y), in the current colour.
void DrawIcon(Icon icon, int x, int y, int size);

class ToolButton : public Fl_Button {
public:
    ToolButton(int x, int y, int size, Icon icon, bool toggle);
    void SetTooltip(const std::string& text);
    void Enable(bool on) { on ? activate() : deactivate(); }

protected:
    void draw() override;
    int handle(int event) override;

private:
    Icon m_icon;
    bool m_hovered = false;
    std::string m_tooltip;
};

class Toolbar : public Fl_Group {
public:
    static constexpr int kHeight = 40;

    Toolbar(int x, int y, int width);

    /// A button right of the last; `action` runs when it is clicked. Owned by the toolbar.
    ToolButton* Add(Icon icon, const std::string& tooltip, std::function<void()> action, bool toggle = false);
    void AddSeparator();
    /// A centred text right of the last button, as wide as given.
    Fl_Box* AddStatus(int width);

protected:
    void draw() override;

private:
    int m_next;
    std::vector<std::unique_ptr<std::function<void()>>> m_actions; // FLTK's callbacks take a plain pointer
};

} // namespace tessaly::viewer
