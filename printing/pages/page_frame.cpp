#include "printing/pages/page_frame.h"

#include "resources/strings/printing.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr int kHeaderTop = kDotsPerInch / 4;
constexpr int kRoomBesideHeader = kDotsPerInch / 2;

} // namespace

PageFrame::PageFrame(const CPrintJob& job, PageNumbers numbers)
    : m_settings(job.Settings()), m_numbers(numbers), m_fonts(job.CreateFonts())
{
    const PageMetrics& page = job.Page().value();
    const QMargins& margins = m_settings.grid.margins;
    m_area = page.paper - QMargins(TwipsToDots(margins.left()), TwipsToDots(margins.top()),
                                   TwipsToDots(margins.right()), TwipsToDots(margins.bottom()));
    if (m_settings.pageHeader)
        m_area.setTop(std::max(m_area.top(), page.printable.top() + m_fonts.lineHeight + kRoomBesideHeader));
}

Page PageFrame::NewPage(int number) const
{
    Page page(m_fonts.color);
    if (!m_settings.pageHeader)
        return page;
    int room = m_area.width();
    if (m_numbers == PageNumbers::Printed) {
        const QString text = FormatString(ids::PrintedPageNumber, {QString::number(number)});
        room -= TextWidth(text, m_fonts.text);
        page.AddText({m_area.left() + room, kHeaderTop}, text, m_fonts.text);
        room -= m_fonts.lineHeight;
    }
    page.AddText({m_area.left(), kHeaderTop}, ElidedText(m_settings.pageHeaderText, m_fonts.text, room),
                 m_fonts.text);
    return page;
}

} // namespace tessaly
