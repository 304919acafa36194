#pragma once

#include "printing/pages/pages.h"

namespace tessaly {

/// What grids and reports have in common: the fonts, the header, and the area within the margins.
class PageFrame {
public:
    PageFrame(const CPrintJob& job, PageNumbers numbers);

    const PageFonts& Fonts() const { return m_fonts; }
    const QRect& Area() const { return m_area; }
    /// With nothing on it but its header.
    Page NewPage(int number) const;

private:
    const PrintSettings& m_settings;
    PageNumbers m_numbers;
    PageFonts m_fonts;
    QRect m_area;
};

} // namespace tessaly
