#include "printing/wizard/print_wizard.h"

#include "printing/layout/layout_document.h"
#include "printing/wizard/remembered_layouts.h"
#include "resources/strings/printing.h"
#include "shared/support/resource_library.h"
#include "tests/kit/kit.h"
#include "tests/printing/fixture/pdf_printers.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;
using namespace Qt::StringLiterals;
using test::PdfPrinters;

void ExpectFileDialog(const QString& path)
{
    ExpectDialog([path](QDialog& dialog) {
        Child<QLineEdit>(dialog, "fileNameEdit").setText(path);
        dialog.accept();
    });
}

void ExpectFontDialog(int points)
{
    ExpectDialog([points](QDialog& dialog) {
        dynamic_cast<QFontDialog&>(dialog).setCurrentFont(QFont("Sans", points));
        Press(dialog);
    });
}

class PrintWizard : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(job.InitPrinter()); }

    bool Run(const std::function<void()>& work, QWizard::WizardButton ending = QWizard::FinishButton)
    {
        ExpectDialog([&](QDialog& dialog) {
            wizard = &dynamic_cast<QWizard&>(dialog);
            work();
            wizard->button(ending)->click();
        });
        return RunWizard(job, 3);
    }

    template <typename Widget = QAbstractButton>
    Widget& Control(const char* name) const
    {
        return Child<Widget>(*wizard->currentPage(), name);
    }

    void Click(const char* name) const { Control(name).click(); }
    QString Title() const { return Control<QLabel>("pageTitle").text(); }
    void Next() const { wizard->button(QWizard::NextButton)->click(); }
    void Back() const { wizard->button(QWizard::BackButton)->click(); }

    /// From the first page to the layout's own.
    void GoTo(const char* layout) const
    {
        Click(layout);
        Next();
        Next();
    }

    QString SaveLayout(const QString& name) const
    {
        EXPECT_TRUE(NewLayoutDocument(job)->Save(HomePath(name)));
        return HomePath(name);
    }

    PdfPrinters printers;
    CFieldNameMap names;
    CPrintJob job{{}, &names};
    const PrintSettings& settings = job.Settings();
    QWizard* wizard = nullptr;
};

TEST_F(PrintWizard, EachLayoutHasItsOwnWayThereAndBack)
{
    WriteRememberedLayouts({SaveLayout("a.tsl")});
    const std::pair<const char*, QStringList> ways[] = {
        {"photoPaper", {"KODAK InkJet Templates", "Printing Options"}},
        {"custom", {"Custom Page Layout"}},
        {"report", {"Report Options"}},
        {"simple", {"Page Layout", "Printing Options"}},
    };
    EXPECT_TRUE(Run([&] {
        EXPECT_EQ(Control<QLabel>("selection").text(), "3 pictures selected");
        for (const auto& [layout, middle] : ways) {
            const QStringList titles =
                QStringList("Printer Settings") + middle + QStringList("Print Pictures");
            Click(layout);
            for (const QString& title : titles) {
                Next();
                EXPECT_EQ(Title(), title);
                EXPECT_EQ(wizard->button(QWizard::FinishButton)->text(), "&Print");
            }
            EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
            for (auto title = titles.rbegin(); title != titles.rend(); ++title, Back())
                EXPECT_EQ(Title(), *title);
            EXPECT_EQ(wizard->focusWidget(), &Control<QWidget>(layout));
        }
    }));
    EXPECT_TRUE(settings == PrintSettings{.customLayout = HomePath("a.tsl")});
}

TEST_F(PrintWizard, OnlyPrintHandsTheChoicesBackButThePrinterAlwaysStays)
{
    const auto choose = [&] {
        Click("selectedPictures");
        Next();
        QTest::keyClick(&Control<QComboBox>("printer"), Qt::Key_End);
        Control<QSpinBox>("lastPage").setValue(4);
        Control<QSpinBox>("pageCopies").setValue(2);
        Click("landscape");
        Next();
        Click("many");
        EXPECT_EQ(Control<QLabel>("current").text(), "18 pictures per page (6 x 3)");
        Next();
        Control<QLineEdit>("headerText").setText("Summer");
        Click("enlarge");
        Click("severalCopies");
        Control<QSpinBox>("copies").setValue(3);
        ExpectFontDialog(18);
        Click("ownFont");
        Next();
        Click("preview");
    };
    EXPECT_FALSE(Run(choose, QWizard::CancelButton));
    EXPECT_TRUE(settings == PrintSettings());
    EXPECT_FALSE(job.IsPreviewChosen());
    EXPECT_EQ(SelectedPrinter()->name, PdfPrinters::kA4);

    EXPECT_TRUE(Run(choose));
    EXPECT_EQ(settings.printFont.height, 18);
    const PrintSettings expected{.allPictures = false,
                                 .allPages = false,
                                 .lastPage = 4,
                                 .pageCopies = 2,
                                 .orientation = Orientation::Landscape,
                                 .pageHeaderText = "Summer",
                                 .enlargePictures = false,
                                 .printFont = settings.printFont,
                                 .pictureCopies = 3,
                                 .grid = {.across = 6, .down = 3, .spacing = {144, 144}}};
    EXPECT_TRUE(settings == expected);
    EXPECT_TRUE(job.IsPreviewChosen());

    Run([&] {
        GoTo("simple");
        Next();
        Click("ownFont");
        Click("severalCopies");
    });
    EXPECT_TRUE(IsDefaultPrintFont(settings.printFont));
    EXPECT_EQ(settings.pictureCopies, 1);
    EXPECT_TRUE(settings.grid == expected.grid);
}

TEST_F(PrintWizard, APrinterThatCannotBeOpenedLeavesTheEarlierOne)
{
    Run([&] {
        Next();
        printers.names.removeLast();
        QTest::keyClick(&Control<QComboBox>("printer"), Qt::Key_End);
        EXPECT_EQ(Control<QComboBox>("printer").currentText(), PdfPrinters::kLetter);
    });
    EXPECT_EQ(job.Printer().name, PdfPrinters::kLetter);
}

TEST_F(PrintWizard, ACustomizedGridIsCheckedButNeverRefused)
{
    const auto customize = [&](int across, const char* left) {
        ExpectDialog([=](QDialog& dialog) {
            Child<QLineEdit>(dialog, "left").setText("-1");
            Press(dialog);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(TakeMessages().startsWith("Please enter a measurement between 0 and"));
            Child<QSpinBox>(dialog, "across").setValue(across);
            Child<QLineEdit>(dialog, "left").setText(left);
            Press(dialog);
        });
    };
    Run([&] {
        GoTo("simple");
        EXPECT_TRUE(Control("four").isChecked());
        customize(3, "0.1");
        ExpectMessageBox(LoadString(ids::MarginsTooSmall), QMessageBox::Yes);
        Click("customize");
        EXPECT_TRUE(Control("other").isChecked());
    });
    EXPECT_TRUE(settings.grid == (PageGrid{.across = 3, .margins = {360, 1440, 1440, 1440}}));

    Run([&] {
        GoTo("simple");
        Click("many");
        EXPECT_EQ(Control<QLabel>("current").text(), "25 pictures per page (5 x 5)");
        customize(40, "1");
        ExpectMessageBox(LoadString(ids::LayoutDoesNotFit));
        Click("other");
    });
    EXPECT_EQ(settings.grid.across, 40);
}

TEST_F(PrintWizard, PhotoPaperWarnsOfTheWrongSheetAndHasNoHeader)
{
    Run([&] {
        GoTo("photoPaper");
        auto& list = Control<QTreeWidget>("templates");
        ExpectMessageBox(LoadString(ids::TemplateDoesNotMatchPaper));
        list.setCurrentItem(list.topLevelItem(1));
        QCoreApplication::processEvents();

        Control<QLineEdit>("top").setText("up");
        Next();
        EXPECT_TRUE(TakeMessages().startsWith("Please enter a measurement between -57"));
        Control<QLineEdit>("top").setText("-0.1");
        ExpectMessageBox(LoadString(ids::TemplateDoesNotMatchPaper));
        Next();
        EXPECT_FALSE(Control("header").isEnabled() || Control("header").isChecked());
    });
    EXPECT_EQ(settings.paperTemplate, 1);
    EXPECT_EQ(settings.templateAdjustment, QPoint(0, -144));
}

TEST_F(PrintWizard, TheReportHasItsOwnFontAndMargins)
{
    Run([&] {
        GoTo("report");
        Click("thumbnails");
        Click("dataFields");
        ExpectDialog([](QDialog& fields) { fields.reject(); });
        Click("selectFields");
        ExpectFontDialog(8);
        Click("selectFont");
        ExpectDialog([](QDialog& dialog) {
            Child<QLineEdit>(dialog, "bottom").setText("2");
            Press(dialog);
        });
        Click("margins");
    });
    EXPECT_TRUE(!settings.reportThumbnails && settings.reportPictureInfo && settings.reportDataFields);
    EXPECT_EQ(settings.reportFont.height, 8);
    EXPECT_TRUE(IsDefaultPrintFont(settings.printFont));
    EXPECT_EQ(settings.grid.margins, QMargins(1440, 1440, 1440, 2880));
}

TEST_F(PrintWizard, WhatTheProgramFixesIsDisabled)
{
    job = CPrintJob(Fixed::NoReport | Fixed::PictureChoice | Fixed::PageRange | Fixed::NoHeader, nullptr);
    ASSERT_TRUE(job.InitPrinter());
    const std::vector<const char*> pages[] = {
        {"report", "allPictures", "selectedPictures"},
        {"allPages", "somePages", "firstPage", "lastPage"},
        {},
        {"header", "headerText", "dataFields", "selectFields", "selectFont"}};
    Run([&] {
        for (const auto& controls : pages) {
            for (const char* name : controls)
                EXPECT_FALSE(Control<QWidget>(name).isEnabled()) << name;
            Next();
        }
    });
}

TEST_F(PrintWizard, WithoutALayoutTheEditorStartsOnANewOne)
{
    Run([&] {
        ExpectDialog([](QDialog& editor) {
            ExpectMessageBox("Save changes to Layout?", QMessageBox::Yes);
            ExpectDialog([](QDialog& files) { files.reject(); });
            Child<QPushButton>(editor, "done").click();
            ASSERT_TRUE(editor.isVisible());
            ExpectMessageBox("Save changes to Layout?", QMessageBox::Yes);
            ExpectFileDialog("card");
            Child<QPushButton>(editor, "done").click();
        });
        GoTo("custom");
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(settings.customLayout, HomePath("card.tsl"));
    EXPECT_TRUE(OpenLayoutDocument(job, HomePath("card.tsl")));
}

TEST_F(PrintWizard, ShowsTheControlCharactersAndDirectionMarksOfALayoutsPathAsSymbols)
{
    const QString path = SaveLayout("a\tb\x1b[31m\u2028c\u2067d\u200F.tsl");
    WriteRememberedLayouts({path});
    Run([&] {
        GoTo("custom");
        EXPECT_EQ(Control<QListWidget>("layouts").item(0)->text(),
                  HomePath(u"a\\tb\\x1b[31m\\u2028c\\u2067d\\u200f.tsl"_s));
    });
    EXPECT_EQ(settings.customLayout, path);
}

TEST_F(PrintWizard, RemembersTheLastEightLayoutsThatExist)
{
    QStringList paths;
    for (const char* name : {"a.tsl", "A.tsl", "c.tsl", "d.tsl", "e.tsl", "f.tsl", "g.tsl", "h.tsl"})
        paths << SaveLayout(name);
    WriteRememberedLayouts(paths);
    Run([&] {
        GoTo("custom");
        ExpectFileDialog(WriteFile(HomePath("junk.tsl"), "junk"));
        Click("openOther");
        EXPECT_EQ(TakeMessages(), "Unexpected file format.");
        ExpectFileDialog(SaveLayout("ninth.tsl"));
        Click("openOther");
        Control<QListWidget>("layouts").setCurrentRow(2);
    });
    EXPECT_EQ(settings.customLayout, paths[1]);
    QFile::remove(paths[2]);
    EXPECT_EQ(ReadRememberedLayouts(),
              QStringList({paths[1], HomePath("ninth.tsl"), paths[0]}) + paths.mid(3, 4));
}

} // namespace
} // namespace tessaly
