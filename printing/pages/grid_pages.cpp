#include "printing/pages/page_frame.h"

namespace tessaly {
namespace {

constexpr int kGapAboveCaption = 60;
/// Keeps the text away from the cut edges of photo paper.
constexpr int kPhotoPaperInset = 120;

class GridPages : public Pages {
public:
    GridPages(const CPrintJob& job, const PrintSource& source, PageNumbers numbers)
        : m_settings(job.Settings()), m_source(source), m_frame(job, numbers), m_fieldNames(job.FieldNames())
    {
    }

    std::optional<int> Count() const override
    {
        const int perPage = m_settings.grid.CellsPerPage();
        return static_cast<int>(
            std::min<qint64>((SlotCount() + perPage - 1) / perPage, std::numeric_limits<int>::max()));
    }

    std::optional<Page> Compose(int number, const GoOn& goOn) override
    {
        if (number > Count())
            return std::nullopt;
        const PageGrid& grid = m_settings.grid;
        Page page = m_frame.NewPage(number);
        if (grid.Cell(m_frame.Area(), 0).isEmpty())
            return page;

        const qint64 first = qint64{number - 1} * grid.CellsPerPage();
        for (int cell = 0; cell < grid.CellsPerPage() && first + cell < SlotCount(); ++cell) {
            if (!goOn())
                return std::nullopt;
            const auto index = static_cast<int>((first + cell) / m_settings.pictureCopies);
            QRect area = grid.Cell(m_frame.Area(), cell);
            area.setHeight(area.height() - AddCaption(page, index, area));
            page.AddPicture(index, area, {.enlarge = m_settings.enlargePictures});
        }
        return page;
    }

private:
    struct Field {
        QString label;
        int labelWidth = 0;
        QStringList lines; ///< at least one
    };

    qint64 SlotCount() const { return qint64{m_source.Count()} * m_settings.pictureCopies; }

    std::vector<Field> WrappedFields(int index, QSize room) const
    {
        const PageFonts& fonts = m_frame.Fonts();
        const DataFieldIds& ids = m_settings.dataFields.ids;
        const CPicInfo info = m_source.GetInfo(index).value_or(CPicInfo());
        std::vector<Field> fields;
        for (const DataFieldId id : ids) {
            Field& field = fields.emplace_back();
            if (ids.size() > 1)
                field.label =
                    ElidedText(m_fieldNames.at(static_cast<int>(id)) + ": ", fonts.bold, room.width());
            field.labelWidth = TextWidth(field.label, fonts.bold);
            field.lines = WrappedText(info.GetFieldText(id), fonts.text, room.width() - field.labelWidth,
                                      room.height());
            if (field.lines.isEmpty())
                field.lines << QString();
        }
        return fields;
    }

    /// Answers how much of the cell's height it takes.
    int AddCaption(Page& page, int index, const QRect& cell) const
    {
        if (!m_settings.printDataFields || m_settings.dataFields.ids.isEmpty())
            return 0;
        const PageFonts& fonts = m_frame.Fonts();
        const int inset = m_settings.layout == LayoutType::PhotoPaper ? kPhotoPaperInset : 0;
        const QRect column = cell.adjusted(inset, 0, -inset, 0);
        const std::vector<Field> fields = WrappedFields(index, column.size());

        int height = kGapAboveCaption + inset;
        for (const Field& field : fields)
            height += static_cast<int>(field.lines.size()) * fonts.lineHeight;
        height = std::min(height, cell.height() / 2);

        const int bottom = cell.y() + cell.height();
        int y = bottom - height + kGapAboveCaption;
        for (const Field& field : fields) {
            const int linesLeft = (bottom - y) / fonts.lineHeight;
            if (linesLeft <= 0)
                break;
            page.AddText({column.x(), y}, field.label, fonts.bold);
            y += page.AddLines({column.x() + field.labelWidth, y}, field.lines.mid(0, linesLeft), fonts.text);
        }
        return height;
    }

    const PrintSettings& m_settings;
    const PrintSource& m_source;
    PageFrame m_frame;
    FieldTexts m_fieldNames;
};

} // namespace

std::unique_ptr<Pages> MakeGridPages(const CPrintJob& job, const PrintSource& source,
                                     const Collection& collection)
{
    return std::make_unique<GridPages>(job, source, collection.pageNumbers);
}

} // namespace tessaly
