#pragma once
// The side panel: one label and one read-only, scrolling value box per data field.

#include <FL/Fl_Group.H>

#include <memory>
#include <string>
#include <vector>

class Fl_Box;
class Fl_Text_Buffer;
class Fl_Text_Display;

namespace tessaly::player {

class TextPanel : public Fl_Group {
public:
    TextPanel(const std::vector<std::string>& fieldNames, int x, int y, int width, int height);
    ~TextPanel() override;

    void SetValues(const std::vector<std::string>& values);
    void resize(int x, int y, int width, int height) override;

protected:
    void draw() override;

private:
    void LayOut();

    std::vector<Fl_Box*> m_labels;
    std::vector<Fl_Text_Display*> m_values;
    std::vector<std::unique_ptr<Fl_Text_Buffer>> m_buffers;
};

/// How many lines each value box gets in a panel of `height` pixels: 50 at first, then one taken at a time
/// from the last field towards the first, but never below one.
std::vector<int> ValueLines(int fields, int height, int lineHeight, int labelHeight, int emptyBoxHeight);

} // namespace tessaly::player
