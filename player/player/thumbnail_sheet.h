#pragma once
// A page of the package's thumbnails, with a red frame on the current picture. Decoded thumbnails are kept
// in a cache sized to the machine's memory.

#include "player/package/package_reader.h"
#include "player/player/core/sheet_grid.h"
#include "player/viewer/image.h"

#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>
#include <vector>

class Fl_RGB_Image;

namespace tessaly::player {

class ThumbnailSheet : public Fl_Widget {
public:
    ThumbnailSheet(const PackageReader& package, int x, int y, int width, int height);
    ~ThumbnailSheet() override;

    void SetCurrent(int index);
    int Current() const { return m_current; }
    SheetGrid Grid() const;

    /// A click on a thumbnail; a double click on one.
    std::function<void(int)> onSelect;
    std::function<void()> onDoubleClick;

protected:
    void draw() override;
    int handle(int event) override;

private:
    struct Cached {
        unsigned stamp = 0;
        int index = -1;
        viewer::Image image;
        std::unique_ptr<Fl_RGB_Image> drawn;
    };
    Fl_RGB_Image* Thumbnail(int index);
    void DrawCell(const SheetGrid& grid, int index, int cellX, int cellY);

    const PackageReader& m_package;
    int m_current = 0;
    unsigned m_uses = 0;
    std::vector<Cached> m_cache;
};

} // namespace tessaly::player
