#include "printing/layout/layout_file.h"

#include "printing/layout/archive_stream.h"

namespace tessaly {
namespace {

constexpr qint32 kMagic = 0x506E654C;
constexpr qint32 kVersion = 0;
constexpr int kMaxFaceNameLength = 31;

constexpr char kPictureClass[] = "CCPPicObj";
constexpr char kStaticTextClass[] = "CCPStaticTextObj";
constexpr char kFieldTextClass[] = "CCPDBTextObj";

void WriteFont(ArchiveWriter& out, const LayoutFont& font)
{
    const PrintFont& face = font.face;
    for (const int value : {face.height, font.width, font.escapement, font.orientation, face.weight})
        out.I32(value);
    for (const int value :
         std::initializer_list<int>{face.italic, face.underline, face.strikeOut, face.charSet,
                                    font.outPrecision, font.clipPrecision, font.quality, face.pitchAndFamily})
        out.U8(value);
    out.String(face.faceName);
    for (const int value : {qRed(face.color), qGreen(face.color), qBlue(face.color), 0})
        out.U8(value);
}

LayoutFont ReadFont(ArchiveReader& in)
{
    LayoutFont font;
    PrintFont& face = font.face;
    for (int* value : {&face.height, &font.width, &font.escapement, &font.orientation, &face.weight})
        *value = in.I32();
    for (bool* value : {&face.italic, &face.underline, &face.strikeOut})
        *value = in.U8() != 0;
    face.charSet = in.U8();
    for (std::uint8_t* value : {&font.outPrecision, &font.clipPrecision, &font.quality})
        *value = in.U8();
    face.pitchAndFamily = in.U8();
    face.faceName = CutToLength(in.String(), kMaxFaceNameLength);
    const QByteArray color = in.Bytes(4);
    face.color = qRgb(color[0], color[1], color[2]);
    return font;
}

// An object's parts each start with a version of their own, which readers pass over.

void WriteObject(ArchiveWriter& out, const CCPLayoutObj& object)
{
    const CCPTextObj* text = object.AsText();
    const auto* fieldText = std::get_if<CCPDBTextObj>(&object.content);
    out.BeginObject(fieldText ? kFieldTextClass : text ? kStaticTextClass : kPictureClass);
    out.I32(kVersion);
    out.Bytes(PackPageFractions(object.rect));
    if (text) {
        out.I32(kVersion);
        out.String(text->text);
        out.I32(text->usePrintFont);
        WriteFont(out, text->font);
    }
    out.I32(kVersion);
    if (fieldText)
        out.I32(static_cast<int>(fieldText->field));
}

void SkipVersion(ArchiveReader& in)
{
    in.I32();
}

CCPLayoutObj EmptyObjectOf(const QByteArray& className)
{
    if (className == kPictureClass)
        return {{}, CCPPicObj{}};
    if (className == kStaticTextClass)
        return {{}, CCPStaticTextObj{}};
    if (className == kFieldTextClass)
        return {{}, CCPDBTextObj{}};
    throw BadArchive();
}

CCPLayoutObj ReadObject(ArchiveReader& in)
{
    CCPLayoutObj object = EmptyObjectOf(in.BeginObject());
    SkipVersion(in);
    const auto rect = UnpackPageFractions(in.Bytes(kPageFractionsBytes));
    if (!rect)
        throw BadArchive();
    object.rect = *rect;
    if (CCPTextObj* text = object.AsText()) {
        SkipVersion(in);
        text->text = in.String();
        text->usePrintFont = in.I32() != 0;
        text->font = ReadFont(in);
    }
    SkipVersion(in);
    if (auto* fieldText = std::get_if<CCPDBTextObj>(&object.content))
        fieldText->field = static_cast<DataFieldId>(in.I32());
    return object;
}

} // namespace

QByteArray WriteLayout(const LayoutObjects& objects)
{
    ArchiveWriter out;
    out.I32(kMagic);
    out.I32(kVersion);
    out.Count(std::ssize(objects));
    for (const CCPLayoutObj& object : objects)
        WriteObject(out, object);
    return out.Written();
}

std::optional<LayoutObjects> ReadLayout(QIODevice& device)
{
    try {
        ArchiveReader in(device);
        if (in.I32() != kMagic || in.I32() != kVersion)
            return std::nullopt;
        LayoutObjects objects;
        for (quint32 left = in.Count(); left > 0; --left)
            objects.push_back(ReadObject(in));
        return objects;
    } catch (const BadArchive&) {
        return std::nullopt;
    }
}

} // namespace tessaly
