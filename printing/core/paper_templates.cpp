#include "printing/core/paper_templates.h"

#include "resources/strings/printing.h"
#include "shared/support/measurements.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

enum class Units { Inches, Millimetres };

struct Sheet {
    Units units;
    QSizeF size;

    int ToTwips(double length) const
    {
        return units == Units::Inches ? InchToTwips(length) : CmToTwips(length * 0.1);
    }
};

struct PaperTemplate {
    StringId description;
    Sheet sheet;
    QSizeF label;
    QSize count;
    QMarginsF margins;
    QSizeF pitch; ///< from edge to edge; 0 for a single column or row
};

constexpr Sheet kLetter{Units::Inches, {8.5, 11}};
constexpr Sheet kA4{Units::Millimetres, {210, 297}};

constexpr std::array<PaperTemplate, kPaperTemplateCount> kTemplates{{
    {ids::PaperPH002, kLetter, {7.063, 5.013}, {1, 2}, {0.719, 0.169, 0.719, 0.719}, {0, 5.099}},
    {ids::PaperPH102, kA4, {179, 130}, {1, 2}, {15.5, 18, 15.5, 17}, {0, 132}},
    {ids::PaperPH005, kLetter, {3.568, 2.375}, {2, 3}, {0.591, 1.375, 0.591, 1.375}, {3.75, 2.938}},
    {ids::PaperPH105, kA4, {90.615, 60.325}, {2, 3}, {12.07, 44.51, 12.07, 42.94}, {95.25, 74.61}},
    {ids::PaperPH007, kLetter, {3.5, 2}, {2, 5}, {0.75, 0.5, 0.75, 0.5}, {3.5, 2}},
    {ids::PaperPH107, kA4, {90, 50.8}, {2, 5}, {15, 23.5, 15, 23.5}, {90, 50.8}},
    {ids::PaperPH108, kA4, {85, 54}, {2, 5}, {15, 13.5, 15, 13.5}, {95, 54}},
    {ids::PaperSTK001, kLetter, {3.86, 3.11}, {2, 3}, {0.35, 0.71, 0.32, 0.68}, {3.97, 3.25}},
    {ids::PaperSTK101, kA4, {94.8, 83.8}, {2, 3}, {9, 19, 8.2, 18.2}, {98, 88}},
    {ids::PaperPH003, kLetter, {6.08, 4.08}, {1, 2}, {1.23, 0.96, 1.19, 0.96}, {0, 5}},
    {ids::PaperPH004, kLetter, {3.58, 5.08}, {2, 2}, {0.48, 0.17, 0.44, 0.65}, {4, 5.1}},
    {ids::PaperPH103, kA4, {152.03, 102.03}, {1, 2}, {29.48, 28.98, 28.47, 28.98}, {0, 138.01}},
}};

} // namespace

QStringList TemplateDescription(int index)
{
    return LoadString(kTemplates.at(index).description).split('\t');
}

PageGrid TemplateGrid(int index, QPoint adjustment)
{
    const PaperTemplate& paper = kTemplates.at(index);
    const Sheet& sheet = paper.sheet;
    const auto gap = [&](double pitch, double label) {
        return pitch == 0 ? 0 : sheet.ToTwips(pitch - label);
    };
    return {.across = paper.count.width(),
            .down = paper.count.height(),
            .spacing = {gap(paper.pitch.width(), paper.label.width()),
                        gap(paper.pitch.height(), paper.label.height())},
            .margins = {sheet.ToTwips(paper.margins.left()) + adjustment.x(),
                        sheet.ToTwips(paper.margins.top()) + adjustment.y(),
                        sheet.ToTwips(paper.margins.right()) - adjustment.x(),
                        sheet.ToTwips(paper.margins.bottom()) - adjustment.y()}};
}

QSize TemplateSheetSize(int index)
{
    const Sheet& sheet = kTemplates.at(index).sheet;
    return {sheet.ToTwips(sheet.size.width()), sheet.ToTwips(sheet.size.height())};
}

} // namespace tessaly
