#include "printing/core/fit_checks.h"

#include "printing/core/paper_templates.h"
#include "resources/strings/printing.h"
#include "shared/support/measurements.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr int kPaperTolerance = 144;
constexpr int kMarginTolerance = 20;

bool CellsFit(qint64 count, int spacing, int margins, int paper)
{
    return (count - 1) * spacing + count * kTwipsPerCm + margins <= paper + kPaperTolerance;
}

} // namespace

LayoutFit CheckLayoutFits(PageGrid& grid, const std::optional<PageMetrics>& page)
{
    if (!page)
        return LayoutFit::Fits;
    const QSize paper = page->PaperInTwips();
    const QMargins& margins = grid.margins;
    if (CellsFit(grid.across, grid.spacing.width(), margins.left() + margins.right(), paper.width()) &&
        CellsFit(grid.down, grid.spacing.height(), margins.top() + margins.bottom(), paper.height()))
        return CheckMarginsFit(grid.margins, page);
    ShowMessageBox(LoadString(ids::LayoutDoesNotFit));
    return LayoutFit::DoesNotFit;
}

LayoutFit CheckMarginsFit(QMargins& margins, const std::optional<PageMetrics>& page)
{
    if (!page)
        return LayoutFit::Fits;
    const QMargins least = page->UnprintableInTwips();
    const auto widened = [](int margin, int limit) {
        return margin < limit - kMarginTolerance ? limit : margin;
    };
    const QMargins fitting(widened(margins.left(), least.left()), widened(margins.top(), least.top()),
                           widened(margins.right(), least.right()),
                           widened(margins.bottom(), least.bottom()));
    if (fitting == margins)
        return LayoutFit::Fits;
    if (Ask({.text = LoadString(ids::MarginsTooSmall)}) != QMessageBox::Yes)
        return LayoutFit::DoesNotFit;
    margins = fitting;
    return LayoutFit::MarginsChanged;
}

bool CheckTemplateSheet(int index, const std::optional<PageMetrics>& page)
{
    if (!page)
        return true;
    const QSize difference = TemplateSheetSize(index) - page->PaperInTwips();
    if (std::max(std::abs(difference.width()), std::abs(difference.height())) <= kPaperTolerance)
        return true;
    ShowMessageBox(LoadString(ids::TemplateDoesNotMatchPaper));
    return false;
}

} // namespace tessaly
