#include "printing/pages/pages.h"

namespace tessaly {
namespace {

class CustomPages : public Pages {
public:
    CustomPages(const QRect& printable, const PrintSource& source, const CustomLayout& layout)
        : m_printable(printable), m_source(source), m_layout(layout)
    {
    }

    std::optional<int> Count() const override { return m_source.Count(); }

    std::optional<Page> Compose(int number, const GoOn&) override
    {
        if (number > m_source.Count())
            return std::nullopt;
        const int index = number - 1;
        Page page;
        page.AddDrawing(index, m_layout.PictureSize(m_printable),
                        [this, index, fields = FieldsOf(index)](QPainter& painter, const PageImages& images) {
                            m_layout.DrawLayout(painter, m_printable, images.value(index),
                                                fields ? &*fields : nullptr);
                        });
        return page;
    }

private:
    std::optional<FieldTexts> FieldsOf(int index) const
    {
        const auto info = m_source.GetInfo(index);
        if (!info)
            return std::nullopt;
        FieldTexts texts;
        std::ranges::transform(kDataFields, texts.begin(),
                               [&](DataFieldId id) { return info->GetFieldText(id); });
        return texts;
    }

    QRect m_printable;
    const PrintSource& m_source;
    const CustomLayout& m_layout;
};

} // namespace

std::unique_ptr<Pages> MakeCustomPages(const CPrintJob& job, const PrintSource& source,
                                       const CustomLayout& layout)
{
    return std::make_unique<CustomPages>(job.Page().value().printable, source, layout);
}

} // namespace tessaly
