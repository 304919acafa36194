#include "printing/layout/editor/layout_editor.h"

#include "printing/layout/editor/layout_view.h"
#include "printing/layout/placement.h"
#include "tests/kit/kit.h"
#include "tests/printing/fixture/pdf_printers.h"

#include <QFontDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tessaly {
namespace {

using namespace testkit;

/// The layout is a picture of 4 x 5.25 inches in the middle of the 8 x 10.5 that can be printed, and two
/// texts.
class LayoutEditor : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(job.InitPrinter());
        CCPStaticTextObj text;
        text.text = "Title";
        const LayoutObjects objects{
            {{0.25, 0.75, 0.25, 0.75}, CCPPicObj{}}, {{0, 0.5, 0.8, 0.9}, text}, {{0.5, 1, 0.9, 1}, text}};
        ASSERT_TRUE(CCPDoc(job, objects).Save(path));
        ASSERT_TRUE(document.Open(path));
    }

    /// Unless `work` has closed the editor, it ends with Done, and No if the layout has changed.
    void Edit(const std::function<void()>& work)
    {
        ExpectDialog([&](QDialog& dialog) {
            frame = &dialog;
            work();
            if (dialog.isVisible() && document.IsModified())
                ExpectMessageBox("Save changes to card.tsl?", QMessageBox::No);
            if (dialog.isVisible())
                Click("done");
        });
        RunLayoutEditor(document, nullptr);
    }

    CCPView& View() const { return Child<CCPView>(*frame, "view"); }
    QAbstractButton& Button(const char* name) const { return Child<QAbstractButton>(*frame, name); }
    void Click(const char* name) const { Button(name).click(); }
    QPoint At(double x, double y) const { return ToDeviceRect({x, x, y, y}, View().PageRect()).topLeft(); }
    void ClickAt(double x, double y) const { QTest::mouseClick(&View(), Qt::LeftButton, {}, At(x, y)); }

    void Drag(
        QPoint from, QPoint by, const std::function<void()>& meanwhile = [] {}) const
    {
        QTest::mousePress(&View(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&View(), from + by);
        meanwhile();
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, from + by);
    }

    void Type(const char* field, const QString& text) const
    {
        auto& edit = Child<QLineEdit>(*frame, field);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }

    /// Left, top, width and height, in inches.
    QList<double> Panel() const
    {
        QList<double> inches;
        for (const char* field : {"left", "top", "width", "height"})
            inches
                << Child<QLineEdit>(*frame, field).text().remove(QRegularExpression("[^0-9.-]")).toDouble();
        return inches;
    }

    test::PdfPrinters printers;
    CFieldNameMap names;
    CPrintJob job{{}, &names};
    CCPDoc document{job, {}};
    QString path = HomePath("card.tsl");
    QDialog* frame = nullptr;
};

TEST_F(LayoutEditor, DraggingMovesAndSizesWithinThePage)
{
    Edit([&] {
        const PageFractions& rect = document.Objects()[0].rect;
        Drag(At(0.5, 0.5), {40, 0}, [&] { QTest::keyClick(&View(), Qt::Key_Escape); });
        EXPECT_FALSE(document.IsModified());

        Drag(At(0.5, 0.5), {-900, 0}, [&] { EXPECT_EQ(Panel()[0], 0); });
        EXPECT_TRUE(SamePageFractions(rect, {0, 0.5, 0.25, 0.75}));

        Drag(At(0.5, 0.75) - QPoint(3, 3), {900, 900});
        EXPECT_TRUE(SamePageFractions(rect, {0, 1, 0.25, 1}));

        Drag(At(1, 1) - QPoint(3, 3), {-900, -900});
        EXPECT_EQ(ToDeviceRect(rect, View().PageRect()).size(), QSize(16, 16));
    });
}

TEST_F(LayoutEditor, TypedMeasuresKeepTheObjectOnThePage)
{
    Edit([&] {
        QTest::keyClick(&Child<QLineEdit>(*frame, "top"), Qt::Key_Return);
        for (const char* unusable : {"wide", "0", "-1"})
            Type("width", unusable);
        EXPECT_EQ(Panel()[2], 4);
        EXPECT_FALSE(document.IsModified());

        const std::tuple<const char*, const char*, QList<double>> steps[] = {
            {"top", "1", {2, 1, 4, 5.25}},  {"height", "5.08 cm", {2, 1, 4, 2}},
            {"left", "7 in", {4, 1, 4, 2}}, {"width", "6", {2, 1, 6, 2}},
            {"top", "-3", {2, 0, 6, 2}},    {"width", "20", {0, 0, 8, 2}},
            {"width", "3", {0, 0, 3, 2}},
        };
        for (const auto& [field, text, expected] : steps) {
            Type(field, text);
            EXPECT_EQ(Panel(), expected) << field << ' ' << text;
        }
        Click("centerAcross");
        Click("centerDown");
        EXPECT_EQ(Panel(), QList<double>({2.5, 4.25, 3, 2}));
    });
}

TEST_F(LayoutEditor, SelectsAndDeletesTextsButNeverThePicture)
{
    Edit([&] {
        EXPECT_FALSE(Button("change").isEnabled() || Button("remove").isEnabled());
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, At(0.5, 0.5));
        ClickAt(0.9, 0.1);
        EXPECT_FALSE(View().Selection() || Button("centerDown").isEnabled());

        ClickAt(0.25, 0.85);
        Click("remove");
        EXPECT_EQ(Panel()[0], 4);
        Click("remove");
        EXPECT_TRUE(View().Selection()->IsPictureObject());
        EXPECT_EQ(document.Objects().size(), 1u);
    });
}

TEST_F(LayoutEditor, TextChangesShowAtOnceAndCancelTakesThemBack)
{
    const auto typeAndChooseFont = [&](std::size_t index, QDialogButtonBox::StandardButton button) {
        ExpectDialog([&, index, button](QDialog& dialog) {
            QTest::keyClicks(&Child<QPlainTextEdit>(dialog, "text"), "Summer");
            EXPECT_EQ(document.Objects()[index].AsText()->text, "Summer");
            ExpectDialog([](QDialog& fonts) {
                dynamic_cast<QFontDialog&>(fonts).setCurrentFont(QFont("Sans", 24));
                Press(fonts);
            });
            Child<QPushButton>(dialog, "chooseFont").click();
            Press(dialog, button);
        });
    };
    Edit([&] {
        const LayoutObjects& objects = document.Objects();
        const CCPTextObj before = *objects[1].AsText();
        typeAndChooseFont(1, QDialogButtonBox::Cancel);
        QTest::mouseDClick(&View(), Qt::LeftButton, {}, At(0.25, 0.85));
        typeAndChooseFont(0, QDialogButtonBox::Cancel);
        Click("addText");
        ASSERT_EQ(objects.size(), 3u);
        EXPECT_EQ(View().Selection(), &objects[1]);
        EXPECT_TRUE(*objects[1].AsText() == before);
        EXPECT_FALSE(document.IsModified());

        typeAndChooseFont(0, QDialogButtonBox::Ok);
        Click("addText");
        EXPECT_EQ(objects[0].AsText()->Font().height, 24);
        EXPECT_EQ(Panel(), QList<double>({0, 0, 4, 1.05}));

        ExpectDialog([](QDialog& chooser) {
            chooser.findChild<QListWidget*>()->setCurrentRow(3);
            Press(chooser);
        });
        ExpectDialog([&](QDialog& dialog) {
            const auto& text = Child<QPlainTextEdit>(dialog, "text");
            EXPECT_FALSE(text.isEnabled());
            const QString name = names.GetFieldName(DataFieldId::Source);
            EXPECT_EQ(text.toPlainText(), name + ": " + name);
            Press(dialog);
        });
        Click("addField");
        EXPECT_EQ(std::get<CCPDBTextObj>(objects[0].content).field, DataFieldId::Source);
        EXPECT_EQ(objects[0].AsText()->text, names.GetFieldName(DataFieldId::Source));
        EXPECT_TRUE(objects[0].AsText()->usePrintFont);
    });
    EXPECT_EQ(OpenLayoutDocument(job, path)->Objects().size(), 3u);
}

TEST_F(LayoutEditor, ClosingTakesTheMeasureBeingTypedAndAsksToSave)
{
    Edit([&] {
        auto& left = Child<QLineEdit>(*frame, "left");
        left.selectAll();
        QTest::keyClicks(&left, "1");
        ExpectMessageBox("Save changes to card.tsl?", QMessageBox::Cancel);
        frame->close();
        EXPECT_TRUE(frame->isVisible());
        ExpectMessageBox("Save changes to card.tsl?", QMessageBox::Yes);
        Click("done");
    });
    EXPECT_EQ(OpenLayoutDocument(job, path)->Objects()[0].rect.left, 0.125);
}

TEST(LayoutPlacement, CentersOnThePaperAndSurvivesAbsurdRectangles)
{
    const PageMetrics page{.paper = {0, 0, 1000, 1000}, .printable = {200, 0, 800, 1000}};
    EXPECT_EQ(ToDeviceRect(Centered({0, 0.25, 0, 0.5}, Qt::Horizontal, page), page.printable),
              QRect(400, 0, 200, 500));
    const PageFractions absurd{-1.7e308, 1.7e308, 1.7e308, -1.7e308};
    EXPECT_TRUE(SamePageFractions(KeptOnPage(Centered(absurd, Qt::Vertical, page)), {0, 1, 0, 1}));
}

TEST(LayoutTracker, KeepsProportionsWhenAsked)
{
    const std::tuple<QPoint, QPoint, QRect> cases[] = {
        {{197, 147}, {100, 0}, {100, 100, 200, 100}},
        {{102, 102}, {-900, -900}, {0, 50, 200, 100}},
        {{197, 125}, {20, 0}, {100, 95, 120, 60}},
        {{150, 147}, {0, 900}, {0, 100, 300, 150}},
    };
    for (const auto& [from, by, expected] : cases) {
        CLayoutTracker tracker;
        tracker.SetBounds({0, 0, 400, 400});
        tracker.SetRect({100, 100, 100, 50});
        tracker.KeepAspect({2, 1});
        tracker.BeginTrack(from);
        tracker.DragTo(from + by);
        EXPECT_EQ(tracker.Rect(), expected);
    }
}

} // namespace
} // namespace tessaly
