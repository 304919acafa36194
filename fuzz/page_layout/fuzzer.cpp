// The reader of custom page layouts on any bytes, as the layout document opens a .tsl file. A layout that
// reads writes itself the same way again, and its rectangles fit on a page.

#include "fuzz/kit/seeded_target.h"
#include "printing/layout/layout_file.h"

#include <QBuffer>

#include <cstdlib>

namespace tessaly {
namespace {

/// A Letter sheet at 300 dots an inch.
constexpr QRect kPage(0, 0, 2550, 3300);

std::optional<LayoutObjects> Read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadLayout(buffer);
}

void TryLayout(QByteArrayView bytes)
{
    const auto objects = Read(bytes.toByteArray());
    if (!objects)
        return;
    for (const CCPLayoutObj& object : *objects)
        ToDeviceRect(object.rect, kPage);
    const QByteArray written = WriteLayout(*objects);
    const auto again = Read(written);
    if (!again || WriteLayout(*again) != written)
        std::abort();
}

void WriteLayoutSeed(const QString& path, const LayoutObjects& objects)
{
    fuzz::WriteSeed(path, WriteLayout(objects));
}

CCPLayoutObj FieldText(DataFieldId field)
{
    CCPDBTextObj content;
    content.text = "Place";
    content.field = field;
    content.usePrintFont = false;
    content.font.face.faceName = "Serif";
    content.font.face.italic = true;
    return {{.left = 0.1, .right = 0.9, .top = 0.8, .bottom = 0.9}, content};
}

CCPLayoutObj StaticText(const QString& text)
{
    CCPStaticTextObj content;
    content.text = text;
    return {{.left = 0, .right = 1, .top = 0, .bottom = 0.1}, content};
}

} // namespace

void fuzz::WriteSeeds(const QDir& folder)
{
    WriteLayoutSeed(folder.filePath("default.tsl"), DefaultLayout(10, {"Name", "Date", "Place"}));
    WriteLayoutSeed(folder.filePath("texts.tsl"),
                    {StaticText("Caf\u00e9 \u20ac"),
                     StaticText("\u65e5\u672c"),
                     FieldText(DataFieldId::Data1),
                     {{.left = -1, .right = 2, .top = 0.2, .bottom = 0.7}, CCPPicObj{}}});
}

void fuzz::TryInput(QByteArrayView input)
{
    TryLayout(input);
}

} // namespace tessaly
