#include "printing/core/print_font.h"

#include "printing/core/page_metrics.h"
#include "resources/strings/printing.h"
#include "shared/support/resource_library.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>

namespace tessaly {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kVariablePitchRoman = 0x12;
constexpr int kHeaviestWeight = 1000;

QFont InPoints(const PrintFont& font)
{
    QFont result(font.faceName);
    result.setPointSize(std::clamp(font.height, 1, kMaxFontPoints));
    result.setWeight(font.weight > 0 ? QFont::Weight(std::min(font.weight, kHeaviestWeight)) : QFont::Normal);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

QIcon Swatch(QRgb color)
{
    QPixmap swatch(16, 16);
    swatch.fill(color);
    return swatch;
}

} // namespace

PrintFont DefaultPrintFont()
{
    return {.height = 10,
            .weight = QFont::Normal,
            .faceName = "Times New Roman",
            .pitchAndFamily = kVariablePitchRoman};
}

bool IsSameFont(const PrintFont& a, const PrintFont& b)
{
    PrintFont rest = b;
    rest.faceName = a.faceName;
    rest.color = a.color;
    return a == rest && a.faceName.compare(b.faceName, Qt::CaseInsensitive) == 0;
}

bool IsDefaultPrintFont(const PrintFont& font)
{
    const PrintFont standard = DefaultPrintFont();
    return IsSameFont(font, standard) && font.color == standard.color;
}

QFont ToPageFont(const PrintFont& font)
{
    QFont result = InPoints(font);
    result.setPixelSize(result.pointSize() * kDotsPerInch / kPointsPerInch);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    return result;
}

std::optional<PrintFont> ChooseFontForPrinter(const PrintFont& font, QWidget* owner)
{
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // The dialog lists installed families only, and would otherwise start on an unrelated one.
    QFont shown = InPoints(font);
    const QString standIn = QFontInfo(shown).family();
    shown.setFamilies({standIn});
    dialog.setCurrentFont(shown);

    PrintFont result = font;
    auto* colorButton = new QPushButton(Swatch(font.color), LoadString(ids::FontColorButton), &dialog);
    colorButton->setAutoDefault(false);
    dialog.findChild<QDialogButtonBox*>()->addButton(colorButton, QDialogButtonBox::ResetRole);
    QObject::connect(colorButton, &QPushButton::clicked, [&] {
        if (const QColor color = QColorDialog::getColor(result.color, &dialog); color.isValid()) {
            result.color = color.rgb();
            colorButton->setIcon(Swatch(result.color));
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    const QFont chosen = dialog.currentFont();
    if (chosen.family() != standIn) {
        result.faceName = chosen.family();
        result.pitchAndFamily = 0;
    }
    result.height = std::clamp(chosen.pointSize(), 1, kMaxFontPoints);
    result.weight = chosen.weight();
    result.italic = chosen.italic();
    result.underline = chosen.underline();
    result.strikeOut = chosen.strikeOut();
    return result;
}

} // namespace tessaly
