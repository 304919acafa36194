// The editor's effects on 24 megapixels, against one decode of the picture and against ImageMagick.

#include "bench/kit/kit.h"
#include "retouch/effects/by_example/by_example_dialogs.h"
#include "retouch/effects/pixels/mappings.h"
#include "retouch/effects/pixels/vignette.h"

#include <QTabBar>

namespace tessaly::bench {
namespace {

using namespace imaging;

struct Operation {
    QString name;
    std::function<Bitmap(const Bitmap&)> run;
    QString magickArguments; ///< none where it has nothing like it
    double decodes = 2;
};

/// Those that the toolkit does by itself are in its own benchmark.
std::vector<Operation> Operations()
{
    using In = const Bitmap&;
    return {
        {"red shift", [](In in) { return MakeVariant(in, VariantKind::RedShift, 4); },
         "-color-matrix 1.16,0,0,0,0.92,0,0,0,0.92"},
        {"impressionist", [](In in) { return MakeVariant(in, VariantKind::Impressionist, 8); }, "-spread 8"},
        {"watercolor", [](In in) { return MakeVariant(in, VariantKind::Watercolor, 8); }, {}, 10},
        {"elliptical vignette",
         [](In in) {
             return Vignette(in, {VignetteStyle::Elliptical, 100});
         },
         "-vignette 0x2"},
        {"rectangular vignette",
         [](In in) {
             return Vignette(in, {VignetteStyle::Rectangular, 100});
         }},
        {"sphere", [](In in) { return Sphere(in); }},
        {"cylinder", [](In in) { return Cylinder(in, CylinderMode::Both); }},
    };
}

void MeasureOperations(const QString& path, const Bitmap& photo)
{
    const MagickComparison comparison(path);
    ResetPeakMemory();
    for (const Operation& operation : Operations())
        comparison.Report(
            operation.name, [&] { operation.run(photo); }, operation.magickArguments, operation.decodes);
    ReportAtMost("peak memory / decoded picture", PeakMemory() * 1e6 / static_cast<double>(photo.DataSize()),
                 5);
}

/// Each tab makes its nine previews when it is entered.
template <typename Dialog>
double TimePreviews(CPicture picture)
{
    Dialog dialog(picture);
    QTabBar& tabs = *dialog.template findChild<QTabBar*>();
    return Time(
        [&] {
            for (int tab = 1; tab <= tabs.count(); ++tab)
                tabs.setCurrentIndex(tab % tabs.count());
        },
        9);
}

} // namespace

void RunBenchmarks()
{
    const QString path = Photographs(1, Megapixels::TwentyFour).first();
    const Bitmap photo = Decode(testkit::ReadFile(path));
    MeasureOperations(path, photo);

    const CPicture large(photo);
    const CPicture small(CopyRect(photo, {2400, 1583, 1200, 834}));
    ReportAtMost("adjustment previews, 24 / 1 megapixels",
                 TimePreviews<CDlgAdjustByExample>(large) / TimePreviews<CDlgAdjustByExample>(small), 2);
    ReportAtMost("special effect previews, 24 / 1 megapixels",
                 TimePreviews<CDlgSpecialEffectsByExample>(large) /
                     TimePreviews<CDlgSpecialEffectsByExample>(small),
                 2);
}

} // namespace tessaly::bench
