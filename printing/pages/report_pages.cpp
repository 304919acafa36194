#include "printing/pages/page_frame.h"
#include "printing/pages/report_texts.h"
#include "resources/strings/printing.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr int kGapAcross = kDotsPerInch / 4;
constexpr int kGapDown = kDotsPerInch / 5;
constexpr int kSmallGap = kDotsPerInch / 10;
constexpr int kTab = kDotsPerInch * 3 / 2;
constexpr int kRuleTwips = 20;
constexpr QSize kThumbnailCellTwips{1500, 1575};
constexpr int kTitlePoints = 14;

/// Something that stays together on one page.
struct Block {
    Page marks;
    int height = 0;
};

/// Pairs flow like words, each starting at a tab stop. What would start below the area is left out.
Block FlowPairs(const std::vector<LabeledText>& pairs, const QRect& area, const PageFonts& fonts)
{
    Block block;
    int x = 0;
    const auto closeLine = [&] { block.height += std::exchange(x, 0) > 0 ? fonts.lineHeight : 0; };
    for (const auto& [label, value] : pairs) {
        const int labelWidth = TextWidth(label, fonts.bold);
        const QStringList lines = WrappedText(value, fonts.text, area.width() - labelWidth,
                                              std::max(area.height(), fonts.lineHeight));
        const int width =
            lines.size() > 1 ? area.width() : labelWidth + TextWidth(lines.value(0), fonts.text);
        if (x + width > area.width())
            closeLine();

        const QPoint start = area.topLeft() + QPoint(x, block.height);
        const int linesLeft = std::max(0, (area.height() - block.height) / fonts.lineHeight);
        if (linesLeft > 0)
            block.marks.AddText(start, label, fonts.bold);
        block.marks.AddLines(start + QPoint(labelWidth, 0), lines.mid(0, linesLeft), fonts.text);

        block.height += std::max<int>(0, lines.size() - 1) * fonts.lineHeight;
        x = (x + width + kTab + kGapAcross - 1) / kTab * kTab;
        if (x >= area.width())
            closeLine();
    }
    closeLine();
    return block;
}

class ReportPages : public Pages {
public:
    ReportPages(const CPrintJob& job, const PrintSource& source, Collection collection)
        : m_settings(job.Settings()), m_source(source), m_collection(std::move(collection)),
          m_frame(job, m_collection.pageNumbers), m_fieldNames(job.FieldNames())
    {
        if (source.Count() == 0)
            m_count = 0;
    }

    std::optional<int> Count() const override { return m_count; }

    std::optional<Page> Compose(int number, const GoOn& goOn) override
    {
        for (int next = std::min<int>(number, m_starts.size()); !m_count || next <= *m_count; ++next) {
            std::optional<Page> page = LayOut(next, goOn);
            if (!page || next == number)
                return page;
        }
        return std::nullopt;
    }

private:
    /// A page in the making. The totals also tell which picture comes next.
    struct Sheet {
        Page page;
        ReportTotals totals;
        QRect rest;

        int NextPicture() const { return totals.all.count; }
        void Skip(int height) { rest.setTop(rest.top() + height); }
    };

    bool IsAtTop(const Sheet& sheet) const { return sheet.rest.top() == m_frame.Area().top(); }
    bool Fits(const Sheet& sheet, int height) const
    {
        return height <= sheet.rest.height() || IsAtTop(sheet);
    }
    bool HasFields() const { return m_settings.reportDataFields && !m_settings.reportFields.ids.isEmpty(); }

    /// Also learns where the next page starts, or that there is none.
    std::optional<Page> LayOut(int number, const GoOn& goOn)
    {
        Sheet sheet{m_frame.NewPage(number), m_starts.at(number - 1), m_frame.Area()};
        if (number == 1)
            AddTitle(sheet);
        const bool thumbnailsOnly =
            m_settings.reportThumbnails && !m_settings.reportPictureInfo && !HasFields();
        bool full = false;
        while (!full && sheet.NextPicture() < m_source.Count()) {
            if (!goOn())
                return std::nullopt;
            full = !(thumbnailsOnly ? AddThumbnailRow(sheet) : AddEntry(sheet));
        }
        if (!full && AddSummary(sheet))
            m_count = number;
        else if (number == std::ssize(m_starts))
            m_starts.push_back(sheet.totals);
        return std::move(sheet.page);
    }

    static void AddRule(Sheet& sheet)
    {
        const int thickness = TwipsToDots(kRuleTwips);
        sheet.page.AddRule({sheet.rest.topLeft(), QSize(sheet.rest.width(), thickness)});
        sheet.Skip(thickness + kGapDown);
    }

    void AddTitle(Sheet& sheet) const
    {
        PrintFont large = m_settings.reportFont;
        large.height = std::max(large.height, kTitlePoints);
        large.weight = std::max<int>(large.weight, QFont::Bold);
        const auto add = [&](const QString& text, const QFont& font) {
            const QStringList lines = WrappedText(text, font, sheet.rest.width(), sheet.rest.height());
            sheet.Skip(sheet.page.AddLines(sheet.rest.topLeft(), lines, font) + kSmallGap);
        };
        add(FormatString(ids::ReportTitle, {m_collection.title}), ToPageFont(large));
        add(ChosenPicturesText(m_source.Count(), m_collection), m_frame.Fonts().bold);
        AddRule(sheet);
    }

    // These three answer false, and add nothing, when the page has no room left.

    bool AddThumbnailRow(Sheet& sheet) const
    {
        QRect cell(sheet.rest.topLeft(), QSize(TwipsToDots(kThumbnailCellTwips.width()),
                                               TwipsToDots(kThumbnailCellTwips.height())));
        if (!Fits(sheet, cell.height()))
            return false;
        do {
            sheet.page.AddPicture(sheet.NextPicture(), cell, {});
            sheet.totals.Add(ReportedPicture::Of(m_source, sheet.NextPicture()));
            cell.translate(cell.width() + kGapAcross, 0);
        } while (cell.right() <= sheet.rest.right() && sheet.NextPicture() < m_source.Count());
        sheet.Skip(cell.height() + kGapDown);
        return true;
    }

    bool AddEntry(Sheet& sheet) const
    {
        const int index = sheet.NextPicture();
        const ReportedPicture picture = ReportedPicture::Of(m_source, index);
        QRect thumbnail;
        QRect text = sheet.rest;
        if (m_settings.reportThumbnails) {
            thumbnail = {text.topLeft(), QSize(std::min(kDotsPerInch, text.width() / 2), kDotsPerInch)};
            text.setLeft(text.left() + thumbnail.width() + kGapAcross);
        }
        const Block entry = FlowPairs(EntryPairs(picture, index), text, m_frame.Fonts());
        const int height = std::max(entry.height, thumbnail.height());
        if (height > 0) {
            if (!Fits(sheet, height))
                return false;
            sheet.page.Append(entry.marks);
            sheet.page.AddPicture(index, thumbnail, {.centerDown = false});
            sheet.Skip(height + kGapDown);
        }
        sheet.totals.Add(picture);
        return true;
    }

    bool AddSummary(Sheet& sheet) const
    {
        const PageFonts& fonts = m_frame.Fonts();
        const std::vector<SummaryRow> rows = SummaryRows(sheet.totals, m_collection);
        const bool ruled = m_settings.reportThumbnails || m_settings.reportPictureInfo || HasFields();
        if (!Fits(sheet,
                  std::ssize(rows) * fonts.lineHeight + (ruled ? TwipsToDots(kRuleTwips) + kGapDown : 0)))
            return false;
        if (ruled)
            AddRule(sheet);

        QPoint corner = sheet.rest.topLeft();
        for (size_t column = 0; column < SummaryRow().size(); ++column) {
            const QFont& font = column == 0 ? fonts.bold : fonts.text;
            int width = 0;
            for (int row = 0; row < std::ssize(rows); ++row) {
                sheet.page.AddText(corner + QPoint(0, row * fonts.lineHeight), rows[row][column], font);
                width = std::max(width, TextWidth(rows[row][column], font));
            }
            corner.rx() += width + kSmallGap;
        }
        return true;
    }

    std::vector<LabeledText> EntryPairs(const ReportedPicture& picture, int index) const
    {
        std::vector<LabeledText> pairs;
        if (m_settings.reportPictureInfo)
            pairs = PictureInformation(picture, m_source, index);
        if (HasFields()) {
            for (const DataFieldId id : m_settings.reportFields.ids)
                pairs.push_back(
                    {m_fieldNames.at(static_cast<int>(id)) + ": ", picture.info.GetFieldText(id)});
        }
        return pairs;
    }

    const PrintSettings& m_settings;
    const PrintSource& m_source;
    Collection m_collection;
    PageFrame m_frame;
    FieldTexts m_fieldNames;
    std::vector<ReportTotals> m_starts{
        ReportTotals()}; ///< the totals before each page that is known to exist
    std::optional<int> m_count;
};

} // namespace

std::unique_ptr<Pages> MakeReportPages(const CPrintJob& job, const PrintSource& source,
                                       const Collection& collection)
{
    return std::make_unique<ReportPages>(job, source, collection);
}

} // namespace tessaly
