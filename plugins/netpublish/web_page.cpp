#include "plugins/netpublish/web_page.h"

#include "plugins/netpublish/html_text.h"
#include "plugins/netpublish/strings.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr int kDefaultTableWidth = 500;
/// A picture this much narrower than the page leaves room for the decoration beside it.
constexpr int kDefaultPictureColumn = 600;
constexpr int kDecorationRoom = 60;
constexpr int kCellsPerRow = 4;

} // namespace

PublishPass PicturePass()
{
    return {.pageNameFormat = "album%1.html", .imageNameFormat = "picture%1"};
}

PublishPass TablePass()
{
    return PicturePass();
}

PublishPass IndexPass()
{
    return {.pageNameFormat = "albumindex%1.html", .imageNameFormat = "small%1", .indexPass = true};
}

CWebPage::CWebPage(const WebSite& site, const PublishPass& pass, int pageNumber)
    : m_site(site), m_pass(pass), m_number(pageNumber)
{
}

void CWebPage::WriteTableHeader()
{
    const QString& title = m_site.settings.title;
    QString pageTitle = title.isEmpty() ? m_site.albumName : title;
    if (m_number > 1 && !m_pass.indexPass)
        pageTitle += " - " + FormatString(plugin_ids::PageNumber, {QString::number(m_number)});
    WriteHeader(pageTitle, title, m_number == 1);
    m_text += QString("<table width=%1>\n").arg(PageWidth(kDefaultTableWidth));
}

void CWebPage::WritePictureHeader(const QString& pictureName)
{
    const QString& title = m_site.settings.title;
    QString pageTitle = pictureName;
    if (!title.isEmpty())
        pageTitle += (pictureName.isEmpty() ? "" : " - ") + title;
    WriteHeader(pageTitle, title, m_number == 1 && !m_site.settings.MakeIndexPages());
}

void CWebPage::WriteHeader(const QString& title, const QString& heading, bool showDescription)
{
    m_text += "<html><head>\n<title>" + HtmlEscape(title) + "</title>\n";
    m_text += R"(<meta name="GENERATOR" content=")" + HtmlEscape(m_site.generator) + "\">\n</head>\n";
    m_text += "<body";
    if (!m_site.images.background.isEmpty())
        m_text += " background=\"" + HtmlEscape(m_site.images.background) + '"';
    const WebStyle& style = m_site.style;
    for (const auto& [attribute, color] :
         {std::pair{"text", style.textColor}, std::pair{"link", style.linkColor},
          std::pair{"vlink", style.visitedLinkColor}})
        if (color)
            m_text += QString(" %1=\"%2\"").arg(attribute, ColorToHtml(*color));
    m_text += ">\n";

    m_text += "<table cellspacing=0 cellpadding=0><tr><td width=36></td><td";
    if (style.pageWidth != 0)
        m_text += QString(" width=%1").arg(style.pageWidth);
    m_text += ">\n";
    if (!heading.isEmpty())
        m_text += "<h1>" + HtmlEscape(heading) + "</h1>\n";
    if (showDescription && !m_site.settings.description.isEmpty())
        m_text += "<p>" +
                  (Bold() ? "<b>" + HtmlEscape(m_site.settings.description) + "</b>"
                          : HtmlEscape(m_site.settings.description)) +
                  "</p>\n";
    if (m_pass.indexPass)
        WriteBold(LoadString(plugin_ids::ClickSmallImage));
}

void CWebPage::WriteNavigation(bool lastPage)
{
    const bool linksIndex = m_site.settings.MakeIndexPages() && !m_pass.indexPass;
    const bool opened = m_number > 1 || !lastPage || linksIndex;
    if (opened)
        m_text += "<p>";
    if (m_number > 1)
        m_text += FormatString(plugin_ids::PreviousLink,
                               {HtmlEscape(m_pass.PageName(m_number - 1)), m_site.images.prevButton});
    if (linksIndex)
        m_text += FormatString(plugin_ids::IndexLink,
                               {HtmlEscape(IndexPass().PageName(1)), m_site.images.indexButton});
    if (!lastPage)
        m_text += FormatString(plugin_ids::NextLink,
                               {HtmlEscape(m_pass.PageName(m_number + 1)), m_site.images.nextButton});
    if (opened)
        m_text += "</p>\n";
}

void CWebPage::WriteFooter(bool tablePage, bool lastPage)
{
    if (tablePage)
        m_text += "</table>\n";
    WriteNavigation(lastPage);
    WriteBold(LoadString(plugin_ids::CreditLine));
    WriteDecoration();
    m_text += "</td></tr></table>\n</body></html>\n";
}

void CWebPage::WriteDecoration()
{
    if (!m_site.style.decoration.isEmpty())
        m_text += "<img src=\"" + m_site.images.decoration + "\">\n";
}

void CWebPage::WritePictureBlock(const QString& name, const QString& imageFile, int imageWidth,
                                 const std::vector<FieldLine>& fields)
{
    if (!name.isEmpty())
        m_text += "<h2>" + HtmlEscape(name) + "</h2>";
    m_text += "<img src=\"" + HtmlEscape(imageFile) + '"';
    if (!name.isEmpty())
        m_text += " alt=\"" + HtmlEscape(name) + '"';
    m_text += ">\n";
    if (imageWidth + kDecorationRoom <= PageWidth(kDefaultPictureColumn))
        WriteDecoration();
    for (const FieldLine& line : fields) {
        if (line.text.isEmpty())
            continue;
        QString text = HtmlEscape(line.text);
        if (const auto named = m_site.fieldNames.find(line.field); named != m_site.fieldNames.end())
            text = HtmlEscape(named->second + ": ") + text;
        m_text += "<p>";
        WriteBold(text);
        m_text += "</p>\n";
    }
}

void CWebPage::WriteTableRows(const std::vector<PageCell>& cells)
{
    for (std::size_t first = 0; first < cells.size(); first += kCellsPerRow) {
        const std::size_t count = std::min<std::size_t>(kCellsPerRow, cells.size() - first);
        WriteRow(std::span(cells).subspan(first, count), count < kCellsPerRow);
    }
}

void CWebPage::WriteRow(std::span<const PageCell> cells, bool ranOut)
{
    m_text += "<tr align=center valign=bottom>\n";
    for (const PageCell& cell : cells) {
        m_text += "<td>";
        OpenLink(cell.picId);
        m_text += "<img src=\"" + HtmlEscape(cell.imageFile) + '"';
        if (!cell.name.isEmpty())
            m_text += " alt=\"" + HtmlEscape(cell.name) + '"';
        m_text += ">";
        CloseLink(cell.picId);
        m_text += "</td>\n";
    }
    if (ranOut) {
        m_text += "<td>";
        WriteDecoration();
        m_text += "</td>\n";
    }
    m_text += "</tr>\n<tr align=center valign=top>\n";
    for (const PageCell& cell : cells) {
        m_text += "<td>";
        OpenLink(cell.picId);
        if (!cell.name.isEmpty())
            WriteBold(HtmlEscape(cell.name));
        CloseLink(cell.picId);
        m_text += "</td>\n";
    }
    m_text += "</tr>\n";
}

void CWebPage::OpenLink(const QString& picId)
{
    if (!m_pass.indexPass)
        return;
    if (const auto page = m_site.pageOfPicture.find(picId); page != m_site.pageOfPicture.end())
        m_text += "<a href=\"" + HtmlEscape(*page) + "\">";
}

void CWebPage::CloseLink(const QString& picId)
{
    if (m_pass.indexPass && m_site.pageOfPicture.contains(picId))
        m_text += "</a>";
}

void CWebPage::WriteBold(const QString& escapedText)
{
    m_text += Bold() ? "<b>" + escapedText + "</b>" : escapedText;
}

QByteArray CWebPage::Bytes() const
{
    return PageBytes(m_text);
}

} // namespace tessaly
