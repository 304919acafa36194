#include "printing/layout/layout_file.h"

#include "printing/layout/layout_document.h"
#include "tests/kit/kit.h"
#include "tests/printing/fixture/pdf_printers.h"

#include <QBuffer>
#include <QPainter>

namespace tessaly {
namespace {

using namespace testkit;

QByteArray Hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

const QByteArray kHeader = "LenP" + Hex("00000000");
const QByteArray kVersion = Hex("00000000");
const QByteArray kNewPicture = Hex("ffff 0000 0900") + "CCPPicObj";
const QByteArray kNewStaticText = Hex("ffff 0000 1000") + "CCPStaticTextObj";
const QByteArray kNewFieldText = Hex("ffff 0000 0c00") + "CCPDBTextObj";

constexpr PageFractions kRect{.left = 0.25, .right = 1, .top = 0, .bottom = 0.5};
const QByteArray kRectBytes =
    kVersion + Hex("000000000000d03f 000000000000f03f 0000000000000000 000000000000e03f");
const QByteArray kPictureBytes = kRectBytes + kVersion;
const QByteArray kPrintFontBytes = Hex("01000000") + QByteArray(28, 0) + Hex("00 00000000");

QByteArray TextBytes(const QByteArray& string, const QByteArray& font = kPrintFontBytes)
{
    return kRectBytes + kVersion + string + font + kVersion;
}

QByteArray OneTextFile(const QByteArray& string, const QByteArray& font = kPrintFontBytes)
{
    return kHeader + Hex("0100") + kNewStaticText + TextBytes(string, font);
}

CCPLayoutObj StaticText(const QString& text)
{
    CCPStaticTextObj content;
    content.text = text;
    return {kRect, content};
}

CCPLayoutObj FieldText(const QString& text, DataFieldId field)
{
    CCPDBTextObj content;
    content.text = text;
    content.field = field;
    return {kRect, content};
}

std::optional<LayoutObjects> Read(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadLayout(buffer);
}

/// The writer is held to the given bytes, and the reader then to the writer.
void ExpectStoredAs(const LayoutObjects& objects, const QByteArray& bytes)
{
    EXPECT_TRUE(WriteLayout(objects) == bytes) << WriteLayout(objects).left(400).toHex().constData();
    EXPECT_TRUE(WriteLayout(Read(bytes).value()) == bytes);
}

TEST(LayoutFile, NamesEachClassOnceAndNumbersClassesWithObjects)
{
    CCPLayoutObj title = StaticText("Hi");
    title.AsText()->usePrintFont = false;
    title.AsText()->font = {.face = {.height = 14,
                                     .weight = 700,
                                     .italic = true,
                                     .charSet = 2,
                                     .faceName = "Arial",
                                     .strikeOut = true,
                                     .pitchAndFamily = 0x22,
                                     .color = qRgb(0xF1, 0x82, 0x03)},
                            .width = 5,
                            .escapement = -1,
                            .orientation = 7,
                            .outPrecision = 3,
                            .clipPrecision = 4,
                            .quality = 6};
    const QByteArray ownFont = Hex("00000000 0e000000 05000000 ffffffff 07000000 bc020000") +
                               Hex("01 00 01 02 03 04 06 22 05") + "Arial" + Hex("f1820300");
    const QByteArray bytes = kHeader + Hex("0500") + kNewStaticText + TextBytes("\2Hi", ownFont) +
                             kNewPicture + kPictureBytes + kNewFieldText + TextBytes("\1M") +
                             Hex("08000000") + Hex("0580") + TextBytes("\1S") + Hex("03000000") +
                             Hex("0180") + TextBytes(Hex("00"));

    ExpectStoredAs({title,
                    {kRect, CCPPicObj{}},
                    FieldText("M", DataFieldId::Memo1),
                    FieldText("S", DataFieldId::Source),
                    StaticText("")},
                   bytes);
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(Read(bytes.left(length))) << length;
}

TEST(LayoutFile, StoresEachTextInItsShortestForm)
{
    const auto run = [](int length, const char* prefix) {
        return std::pair(QString(length, 'x'), Hex(prefix) + QByteArray(length, 'x'));
    };
    const std::pair<QString, QByteArray> cases[] = {
        {"é€‘Ÿ", Hex("04 e9 80 91 9f")},
        {"aЖ", Hex("fffeff 02 6100 1604")},
        {QChar(0x80), Hex("fffeff 01 8000")},
        run(254, "fe"),
        run(255, "ff ff00"),
        run(65533, "ff fdff"),
        run(65534, "ff ffff feff0000"), // as 16 bits, this length would read as the mark of UTF-16
    };
    for (const auto& [text, string] : cases) {
        ExpectStoredAs({StaticText(text)}, OneTextFile(string));
        EXPECT_TRUE(Read(OneTextFile(string)).value()[0].AsText()->text == text);
    }
}

TEST(LayoutFile, WidensItsCountAndItsClassTags)
{
    LayoutObjects objects(65533, {kRect, CCPPicObj{}});
    objects.insert(objects.end(), 2, StaticText(""));
    const QByteArray text = TextBytes(Hex("00"));
    ExpectStoredAs(objects, kHeader + Hex("ffff ffff0000") + kNewPicture + kPictureBytes +
                                (Hex("0180") + kPictureBytes).repeated(65532) + kNewStaticText + text +
                                Hex("ff7f ffff0080") + text);
}

TEST(LayoutFile, CutsALongFaceName)
{
    const QByteArray font = QByteArray(32, 0) + char(40) + QByteArray(40, 'f') + Hex("00000000");
    EXPECT_EQ(Read(OneTextFile("\1x", font)).value()[0].AsText()->font.face.faceName, QString(31, 'f'));
}

class LayoutDocument : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(job.InitPrinter()); }

    test::PdfPrinters printers;
    CFieldNameMap names;
    CPrintJob job{{}, &names};
};

TEST_F(LayoutDocument, RefusesMalformedFiles)
{
    const QByteArray one = kHeader + Hex("0100");
    const QByteArray two = kHeader + Hex("0200") + kNewPicture + kPictureBytes;
    const auto withLeft = [](const char* left) { return QByteArray(kPictureBytes).replace(4, 8, Hex(left)); };
    const std::pair<const char*, QByteArray> cases[] = {
        {"magic", "LenQ" + kVersion + Hex("0000")},
        {"version", "LenP" + Hex("01000000 0000")},
        {"count", kHeader + Hex("ffff ffffffff") + kNewPicture + kPictureBytes},
        {"class", one + Hex("ffff 0000 0a00") + "CCPTextObj" + kPictureBytes},
        {"schema", one + Hex("ffff 0100 0900") + "CCPPicObj" + kPictureBytes},
        {"null object", two + Hex("0000") + kPictureBytes},
        {"object for a class", two + Hex("0280") + kPictureBytes},
        {"tag without the class bit", two + Hex("0100") + kPictureBytes},
        {"length", OneTextFile(Hex("ff ffff ffffffff"))},
        {"UTF-16 length", OneTextFile(Hex("fffeff ff ffff 00000080"))},
        {"not a number", one + kNewPicture + withLeft("000000000000f87f")},
        {"infinity", one + kNewPicture + withLeft("000000000000f07f")},
    };
    for (const auto& [fault, bytes] : cases) {
        EXPECT_FALSE(OpenLayoutDocument(job, WriteFile(HomePath("bad.tsl"), bytes))) << fault;
        EXPECT_EQ(TakeMessages(), "Unexpected file format.") << fault;
    }
    EXPECT_FALSE(OpenLayoutDocument(job, HomePath("gone.tsl")));
    EXPECT_TRUE(TakeMessages().contains("gone.tsl"));
}

TEST_F(LayoutDocument, DefaultLayoutHasNineFieldsOnEveryUsualPaper)
{
    const QStringList nine(9, "Field");
    const LayoutObjects objects = DefaultLayout(10, nine);
    EXPECT_TRUE(objects.at(0).IsPictureObject());
    EXPECT_EQ(ToDeviceRect(objects.at(0).rect, {0, 0, 1000, 1000}), QRect(0, 0, 1000, 730));
    EXPECT_EQ(ToDeviceRect(objects.at(9).rect, {0, 0, 1000, 1000}), QRect(100, 980, 800, 20));
    for (int dots = 1300; dots < 5000; ++dots)
        ASSERT_EQ(DefaultLayout(dots / 300.0, nine).size(), 10u) << dots;

    // On three inches the picture keeps its third, and six lines fit below it.
    EXPECT_EQ(DefaultLayout(3, nine).size(), 7u);
    const auto bare = NewLayoutDocument(CPrintJob({}, nullptr))->Objects();
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].rect.bottom, 1);
}

TEST_F(LayoutDocument, ANewLayoutSurvivesSavingAndLabelsItsFields)
{
    const auto made = NewLayoutDocument(job);
    EXPECT_FALSE(made->Save(HomePath("no folder/new.tsl")));
    EXPECT_TRUE(TakeMessages().contains("could not be saved"));
    EXPECT_TRUE(made->IsModified() && !made->WasSaved());
    ASSERT_TRUE(made->Save(HomePath("new.tsl")));

    const auto opened = OpenLayoutDocument(job, HomePath("new.tsl"));
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->IsModified());
    ASSERT_EQ(opened->Objects().size(), 10u);
    const FieldTexts fields{"Harbour", "", "", "", "At dawn"};
    EXPECT_EQ(opened->GetText(opened->Objects()[5], &fields), "DESCRIPTION: At dawn");
    EXPECT_EQ(opened->GetText(opened->Objects()[5], nullptr), "DESCRIPTION");
    EXPECT_EQ(opened->GetText(FieldText("Own", DataFieldId{9}), &fields), "Own");
}

TEST_F(LayoutDocument, DrawsInListOrderAndKeepsTextInItsRectangle)
{
    CCPLayoutObj text = StaticText(QString("MMMM ").repeated(200));
    text.AsText()->usePrintFont = false;
    text.AsText()->font.face = {.height = 20, .weight = 700, .faceName = "Sans", .color = qRgb(255, 0, 0)};
    const CCPDoc document(job, {{{0, 1, 0, 1}, CCPPicObj{}}, text});
    PrintImage picture{{4, 2}, QImage(4, 2, QImage::Format_RGB32)};
    picture.pixels.fill(Qt::blue);

    QImage page(500, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    document.DrawLayout(painter, {100, 100, 400, 400}, picture, nullptr);
    const auto extentOf = [&](QColor color, const QRect& within) {
        QRect extent;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                extent |= page.pixelColor(x, y) == color ? QRect(x, y, 1, 1) : QRect();
        return extent;
    };
    EXPECT_EQ(extentOf(Qt::blue, page.rect()), QRect(100, 200, 400, 200));
    EXPECT_TRUE(QRect(200, 100, 300, 200).contains(extentOf(Qt::red, page.rect())));
    EXPECT_FALSE(extentOf(Qt::red, {100, 200, 400, 200}).isEmpty());
}

} // namespace
} // namespace tessaly
