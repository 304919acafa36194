#pragma once

// The picture on black, shrunk to fit and centred, with optional caption lines beneath it. The shrunk picture
// is kept between paints and made again only when the picture or the room for it changes.

#include "player/viewer/image.h"
#include "player/viewer/scaled_image.h"

#include <FL/Fl_Widget.H>

#include <memory>
#include <string>
#include <vector>

class Fl_RGB_Image;

namespace tessaly::viewer {

class PictureView : public Fl_Widget {
public:
    PictureView(int x, int y, int width, int height);
    ~PictureView() override;

    void SetPicture(Image picture);
    /// Lines drawn in white under the picture; `reservedLines` of room are kept free for them below it.
    void SetCaptions(std::vector<std::string> lines, int reservedLines);

    /// Where the picture is drawn now, in window coordinates.
    FitBox PictureBox() const;
    int CaptionLineHeight() const;

protected:
    void draw() override;
    int handle(int event) override;

private:
    void UpdateCache(const FitBox& box);
    void DrawCaptions(const FitBox& box);

    Image m_picture;
    Image m_scaled;
    std::unique_ptr<Fl_RGB_Image> m_cache;
    std::vector<std::string> m_captions;
    int m_reservedLines = 0;
};

} // namespace tessaly::viewer
