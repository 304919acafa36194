#include "platform/base/answering_call.h"
#include "printing/commands/print_commands.h"
#include "printing/core/fit_checks.h"
#include "printing/core/paper_templates.h"
#include "printing/layout/layout_document.h"
#include "printing/output/preview_sheets.h"
#include "printing/output/print_setup.h"
#include "printing/pages/print_source.h"
#include "shared/database/field_names.h"
#include "shared/drives/file_not_found_dialog.h"
#include "shared/drives/locate.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/spooler/private_spooler.h"
#include "tests/printing/fixture/pdf_printers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;
using test::PdfPrinters;
using testing::HasSubstr;
using testing::Not;

constexpr int kRenderDpi = 100;
const QList<QColor> kColors{Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::darkRed};
const QString kNothingToPrint = "There are no pages to print.";
const QString kCommandFailed = "Command failed.";

/// The bounds of what has this colour.
QRect AreaOf(const QImage& image, QColor color)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
                    std::abs(qBlue(pixel) - color.blue()) <
                30)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

/// In inches.
MATCHER_P4(LiesAt, left, top, width, height, "")
{
    const auto near = [](int pixels, double inches) { return std::abs(pixels - inches * kRenderDpi) < 2.1; };
    return near(arg.x(), left) && near(arg.y(), top) && near(arg.width(), width) &&
           near(arg.height(), height);
}

void ExpectFileNotFound(
    CDlgFileNotFound::Choice choice, const std::function<void()>& meanwhile = [] {})
{
    ExpectDialog([=](QDialog& dialog) {
        meanwhile();
        dynamic_cast<CDlgFileNotFound&>(dialog).SetChoice(choice);
        dialog.accept();
    });
}

class Printing : public testing::Test {
protected:
    Printing() { m_fieldNames.Load(m_library.Database(), m_albumId); }
    ~Printing() override { ClearDriveMap(); }

    void AddPictures(int count, QSize size = {64, 48})
    {
        for (int i = 0; i < count; ++i)
            m_ids << m_library.AddStoredPicture(m_albumId, QString("Pic%1").arg(i + 1), size,
                                                kColors[i % kColors.size()]);
    }

    void Print(PrintCommand command = PrintCommand::PrintDirect)
    {
        QFile::remove(m_printers.output);
        WritePrintSettings(m_settings, {});
        PrintAlbum(command, {m_library.Database(), m_fieldNames, "Trip", m_ids, m_selected, m_ids.value(0)},
                   nullptr);
    }

    int PageCount() const
    {
        if (!QFile::exists(m_printers.output))
            return 0;
        const QString info = testkit::Run("pdfinfo", {m_printers.output});
        return QRegularExpression(R"(Pages:\s+(\d+))").match(info).captured(1).toInt();
    }

    QByteArray Read(const QString& tool, int page, const QStringList& arguments) const
    {
        return testkit::Run(tool, QStringList{"-f", QString::number(page), "-l", QString::number(page)} +
                                      arguments);
    }

    /// With single blanks between the words.
    std::string Text(int page) const
    {
        return Read("pdftotext", page, {"-layout", m_printers.output, "-"}).simplified().toStdString();
    }

    QImage Render(int page) const
    {
        return QImage::fromData(
            Read("pdftoppm", page, {"-r", QString::number(kRenderDpi), m_printers.output}));
    }

    PdfPrinters m_printers;
    TestLibrary m_library;
    QString m_albumId = m_library.AddAlbum("Trip");
    CFieldNameMap m_fieldNames;
    QStringList m_ids;
    QStringList m_selected;
    PrintSettings m_settings;
};

TEST_F(Printing, CopiesOfPicturesFollowEachOtherThroughTheGrid)
{
    AddPictures(7);
    m_settings.pictureCopies = 2;
    m_settings.pageCopies = 3;
    m_settings.pageHeaderText = "Summer";
    m_settings.dataFields.ids = {DataFieldId::Name};
    Print();

    ASSERT_EQ(PageCount(), 4);
    EXPECT_EQ(m_printers.lastJob->copies, 3);
    EXPECT_EQ(Text(2), "Summer Page 2 Pic3 Pic3 Pic4 Pic4");
    EXPECT_EQ(Text(4), "Summer Page 4 Pic7 Pic7");
    const QImage second = Render(2);
    EXPECT_EQ(second.size(), QSize(850, 1100));
    for (const int x : {250, 600}) {
        EXPECT_TRUE(ColorsMatch(second.pixelColor(x, 300), kColors[2], 10));
        EXPECT_TRUE(ColorsMatch(second.pixelColor(x, 770), kColors[3], 10));
        EXPECT_TRUE(ColorsMatch(Render(4).pixelColor(x, 770), Qt::white));
    }
}

TEST_F(Printing, SelectionRangeAndOrientationAreObeyed)
{
    AddPictures(5);
    m_selected = {m_ids[1], m_ids[3], m_ids[4]};
    m_settings = {.allPictures = false,
                  .allPages = false,
                  .firstPage = 2,
                  .lastPage = 2,
                  .orientation = Orientation::Landscape,
                  .enlargePictures = false,
                  .grid = {.across = 1, .down = 1}};
    ASSERT_TRUE(
        m_fieldNames.SetFieldNames({{DataFieldId::Name, "Title"}, {DataFieldId::Description, "Story"}}));
    Print();

    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(Text(1), "Page 2 Title: Pic4 Story:");
    const QImage page = Render(1);
    EXPECT_EQ(page.size(), QSize(1100, 850));
    EXPECT_NEAR(AreaOf(page, kColors[3]).width(), 64.0 * kRenderDpi / 300, 2);
}

TEST_F(Printing, NothingToPrintMakesNoBlankPage)
{
    AddPictures(1);
    for (const PrintSettings& settings : std::initializer_list<PrintSettings>{
             {.allPictures = false},
             {.layout = LayoutType::Report, .allPictures = false},
             {.allPages = false, .firstPage = 2},
             {.layout = LayoutType::Report, .allPages = false, .firstPage = 2}}) {
        m_settings = settings;
        for (const PrintCommand command : {PrintCommand::PrintDirect, PrintCommand::Preview}) {
            // A preview shows the reason at once, and then says that the command failed.
            if (command == PrintCommand::Preview)
                ExpectMessageBox(kNothingToPrint);
            Print(command);
            EXPECT_EQ(TakeMessages(), command == PrintCommand::Preview ? kCommandFailed : kNothingToPrint);
            EXPECT_FALSE(m_printers.lastJob);
        }
    }
}

TEST_F(Printing, APreviewThatCannotBeShownSaysTheCommandFailed)
{
    AddPictures(1);
    // What stood in the way is shown first, in a box of its own.
    m_settings = {.layout = LayoutType::Custom};
    ExpectMessageBox("No custom print layout was selected.");
    Print(PrintCommand::Preview);
    EXPECT_EQ(TakeMessages(), kCommandFailed);

    m_settings = {};
    SelectPrinter(OpenPrinterSettings(PdfPrinters::kLetter, {}).value());
    m_printers.offline = {PdfPrinters::kLetter};
    Print(PrintCommand::Preview);
    EXPECT_EQ(TakeMessages(), kCommandFailed);
    Print(PrintCommand::PrintDirect);
    EXPECT_EQ(TakeMessages(), "Could not start print job.");
    EXPECT_FALSE(m_printers.lastJob);
}

TEST_F(Printing, AStoppedOrRefusedJobIsNotPrinted)
{
    AddPictures(9);
    StopNextProgressDialog();
    Print();
    EXPECT_FALSE(m_printers.lastJob);
    EXPECT_EQ(TakeMessages(), "");

    m_printers.output = "/dev/null/refused.pdf";
    Print();
    EXPECT_EQ(TakeMessages(), "Could not start print job.");
}

TEST_F(Printing, DisksAreAskedForAndNoPaperIsWastedUnasked)
{
    using enum CDlgFileNotFound::Choice;
    const QString file = HomePath("linked.bmp");
    ASSERT_TRUE(SolidBitmap({40, 30}, Qt::blue).Image().save(file));
    AddPictures(1);
    m_ids << m_library.AddLinkedPicture(m_albumId, file);
    ASSERT_TRUE(QFile::rename(file, file + ".away"));

    ExpectFileNotFound(InsertDisk, [&] { QFile::rename(file + ".away", file); });
    Print();
    EXPECT_FALSE(AreaOf(Render(1), Qt::blue).isEmpty());

    ASSERT_TRUE(QFile::remove(file));
    const QString question = "1 of the pictures could not be loaded and would be left out.\n\nPrint anyway?";
    ExpectFileNotFound(CannotLocate);
    ExpectMessageBox(question, QMessageBox::No);
    Print();
    EXPECT_EQ(PageCount(), 0);

    ExpectMessageBox(question, QMessageBox::Yes);
    Print();
    EXPECT_FALSE(AreaOf(Render(1), kColors[0]).isEmpty());
    EXPECT_THAT(Text(1), HasSubstr("linked"));
}

TEST_F(Printing, WithoutAPrinterThePagesGoToAPdfFileOnTheLocalesPaper)
{
    AddPictures(1);
    m_printers.names.clear();
    const QString pdf = HomePath("Trip.pdf");
    const auto answer = [&](bool accept, const QString& suggested = {}) {
        ExpectDialog([=](QDialog& dialog) {
            ASSERT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
            const auto labels = dialog.findChildren<QLabel*>();
            EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
                return label->text().startsWith("No printer is installed");
            }));
            auto& name = Child<QLineEdit>(dialog, "filename");
            if (!suggested.isEmpty()) {
                EXPECT_EQ(name.text(), suggested);
                // all of it in sight
                EXPECT_GT(name.contentsRect().width(), name.fontMetrics().horizontalAdvance(suggested));
            }
            name.setText(pdf);
            accept ? dialog.accept() : dialog.reject();
        });
    };
    // The file is suggested in the documents folder, or at home while there is none.
    answer(false, HomePath("Trip.pdf"));
    Print(PrintCommand::PrintDirect);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_TRUE(QDir::home().mkdir("Documents"));
    answer(false, HomePath("Documents/Trip.pdf"));
    Print(PrintCommand::PrintDirect);

    // The C locale, in which the tests run, prints on A4.
    answer(true);
    Print(PrintCommand::PrintDirect);
    EXPECT_THAT(testkit::Run("pdfinfo", {pdf}).toStdString(), HasSubstr("595 x 842 pts (A4)"));
    QFile::remove(pdf);

    ExpectDialog([](QDialog& preview) {
        EXPECT_EQ(Child<QLabel>(preview, "status").text(), "Page 1 of 1");
        Child<QAbstractButton>(preview, "print").click();
    });
    answer(true);
    Print(PrintCommand::Preview);
    EXPECT_THAT(testkit::Run("pdftotext", {pdf, "-"}).toStdString(), HasSubstr("Pic1"));
    EXPECT_FALSE(m_printers.lastJob);
}

TEST_F(Printing, WithoutAPrinterTheWizardPrintsToTheNamedFile)
{
    m_printers.names.clear();
    const QString pdf = HomePath("Chosen.pdf");
    ExpectDialog([=](QDialog& dialog) {
        auto& name = Child<QLineEdit>(dialog, "filename");
        EXPECT_EQ(QFileInfo(name.text()).fileName(), "photo.pdf");
        name.setText(pdf);
        dialog.accept();
    });
    ExpectDialog([](QDialog& dialog) {
        auto& wizard = dynamic_cast<QWizard&>(dialog);
        const auto printerShown = [&] {
            return wizard.currentPage()->findChild<QComboBox*>("printer")->currentText();
        };
        wizard.next();
        EXPECT_EQ(printerShown(), "Print to File (PDF)");
        wizard.next();
        wizard.back();
        EXPECT_EQ(printerShown(), "Print to File (PDF)");
        Child<QRadioButton>(wizard, "landscape").click();
        wizard.button(QWizard::FinishButton)->click();
    });
    PrintPicture(PrintCommand::Print, CPicture(SolidBitmap({30, 20}, Qt::green)), "photo.jpg", nullptr);
    EXPECT_THAT(testkit::Run("pdfinfo", {pdf}).toStdString(), HasSubstr("842 x 595 pts (A4)"));
    EXPECT_FALSE(m_printers.lastJob);
}

TEST_F(Printing, WithoutAPrinterPrintSetupKeepsTheOrientationForTheFile)
{
    AddPictures(1);
    m_printers.names.clear();
    WritePrintSettings({}, {});
    ExpectDialog([](QDialog& setup) {
        EXPECT_FALSE(Child<QLabel>(setup, "noPrinter").isHidden());
        EXPECT_THAT(Child<QLabel>(setup, "noPrinter").text().toStdString(),
                    HasSubstr("No printer is installed"));
        EXPECT_EQ(Child<QComboBox>(setup, "printer").currentText(), "Print to File (PDF)");
        EXPECT_EQ(Child<QComboBox>(setup, "paper").currentText(), QPageSize(QPageSize::A4).name());
        Child<QRadioButton>(setup, "landscape").click();
        Press(setup);
    });
    OnFilePrintSetup(nullptr);
    EXPECT_EQ(ReadPrintSettings({}).orientation, Orientation::Landscape);

    const QString pdf = HomePath("Trip.pdf");
    ExpectDialog([=](QDialog& dialog) {
        Child<QLineEdit>(dialog, "filename").setText(pdf);
        dialog.accept();
    });
    PrintAlbum(PrintCommand::PrintDirect, {m_library.Database(), m_fieldNames, "Trip", m_ids, {}, {}},
               nullptr);
    EXPECT_THAT(testkit::Run("pdfinfo", {pdf}).toStdString(), HasSubstr("842 x 595 pts (A4)"));

    ExpectDialog([](QDialog& setup) {
        EXPECT_TRUE(Child<QRadioButton>(setup, "landscape").isChecked());
        Child<QRadioButton>(setup, "portrait").click();
        setup.reject();
    });
    OnFilePrintSetup(nullptr);
    EXPECT_EQ(ReadPrintSettings({}).orientation, Orientation::Landscape);
}

TEST(Spooler, ThePrintersOwnDefaultPaperIsWhereTheWizardStarts)
{
    const PrivateSpooler spooler;
    for (const auto& [media, paper] :
         {std::pair("na_letter_8.5x11in", QPageSize::Letter), std::pair("iso_a5_148x210mm", QPageSize::A5),
          std::pair("Legal", QPageSize::Legal)}) {
        spooler.SetDefaultPaper(media);
        const auto printer = SelectedPrinter();
        ASSERT_TRUE(printer) << media;
        EXPECT_EQ(printer->pageSize.id(), paper) << media;
    }
}

TEST(Spooler, ADescribedPrintersDefaultPaperIsWhereTheWizardStarts)
{
    const PrivateSpooler spooler;
    for (const auto& [name, paper] :
         {std::pair("Letter", QPageSize::Letter), std::pair("A4", QPageSize::A4)}) {
        spooler.DescribePrinter(name);
        const auto printer = SelectedPrinter();
        ASSERT_TRUE(printer) << name;
        EXPECT_EQ(printer->pageSize.id(), paper) << name;
    }
}

TEST_F(Printing, PhotoPaperCellsLieWhereTheSheetIsCut)
{
    AddPictures(2, {706, 501});
    m_settings = {.layout = LayoutType::PhotoPaper, .printDataFields = false};
    Print();
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(Text(1), "");
    EXPECT_THAT(AreaOf(Render(1), kColors[0]), LiesAt(0.719, 0.169, 7.063, 5.013));
    EXPECT_THAT(AreaOf(Render(1), kColors[1]), LiesAt(0.719, 0.169 + 5.099, 7.063, 5.013));

    EXPECT_EQ(TemplateGrid(0, {}), (PageGrid{1, 2, {0, 124}, {1035, 243, 1035, 1035}}));
    EXPECT_EQ(TemplateGrid(1, {144, -20}), (PageGrid{1, 2, {0, 113}, {879 + 144, 1001, 879 - 144, 984}}));
}

TEST_F(Printing, EachTemplateAddsUpToItsSheet)
{
    // The pictures' sizes in millimetres. Templates 5 and 11 are known to exceed A4 a little.
    const QList<QSizeF> labels{{179.4, 127.3}, {179, 130},     {90.6, 60.3}, {90.6, 60.3},
                               {88.9, 50.8},   {90, 50.8},     {85, 54},     {98, 79},
                               {94.8, 83.8},   {154.4, 103.6}, {90.9, 129},  {152, 102}};
    for (int index = 0; index < kPaperTemplateCount; ++index) {
        const PageGrid grid = TemplateGrid(index, {});
        const QSize inside = TemplateSheetSize(index).shrunkBy(grid.margins);
        const QRect cell = grid.Cell({0, 0, TwipsToDots(inside.width()), TwipsToDots(inside.height())}, 0);
        EXPECT_NEAR(cell.width() * 25.4 / kDotsPerInch, labels[index].width(), 0.2) << index;
        EXPECT_NEAR(cell.height() * 25.4 / kDotsPerInch, labels[index].height(),
                    index == 5 || index == 11 ? 1 : 0.2)
            << index;
        EXPECT_EQ(TemplateDescription(index).value(1).toInt(), grid.CellsPerPage());
    }
}

TEST_F(Printing, LayoutsAreCheckedAgainstThePaper)
{
    const auto letter = GetPrinterRects({.name = PdfPrinters::kLetter});
    ASSERT_EQ(letter, (PageMetrics{{0, 0, 2550, 3300}, {75, 75, 2400, 3150}}));
    EXPECT_TRUE(CheckTemplateSheet(0, letter));
    ExpectMessageBox(
        "The selected KODAK InkJet Photo Paper Template does not match the paper selected for the "
        "printer.\n\nSelect a different template, or select a different paper size or orientation in "
        "the Printer Settings.");
    EXPECT_FALSE(CheckTemplateSheet(0, GetPrinterRects({.name = PdfPrinters::kA4})));

    PageGrid grid{.across = 8, .margins = {1440, 1440, 2439, 1440}};
    EXPECT_EQ(CheckLayoutFits(grid, letter), LayoutFit::Fits);
    grid.margins.setRight(2440);
    ExpectMessageBox(
        "The selected layout does not fit on the printer page.\n\nTo make the layout fit on the page, "
        "you can change the layout settings, or select a different paper size in the Printer Settings.");
    EXPECT_EQ(CheckLayoutFits(grid, letter), LayoutFit::DoesNotFit);

    const QString question =
        "The selected margins are too small for the printer.\n\nChange the margins to fit the printer?";
    grid = {.margins = {339, 340, 0, 1440}};
    ExpectMessageBox(question, QMessageBox::No);
    EXPECT_EQ(CheckLayoutFits(grid, letter), LayoutFit::DoesNotFit);
    ExpectMessageBox(question, QMessageBox::Yes);
    EXPECT_EQ(CheckLayoutFits(grid, letter), LayoutFit::MarginsChanged);
    EXPECT_EQ(grid.margins, QMargins(360, 340, 360, 1440));
}

TEST_F(Printing, ACustomLayoutPrintsEachPictureOnce)
{
    AddPictures(3);
    m_settings = {.layout = LayoutType::Custom, .pictureCopies = 2};
    Print();
    EXPECT_EQ(TakeMessages(), "No custom print layout was selected.");

    CPrintJob job({}, &m_fieldNames);
    ASSERT_TRUE(job.InitPrinter());
    m_settings.customLayout = HomePath("mine.tsl");
    ASSERT_TRUE(NewLayoutDocument(job)->Save(m_settings.customLayout));
    Print();
    ASSERT_EQ(PageCount(), 3);
    EXPECT_THAT(Text(2), HasSubstr(": Pic2"));
    EXPECT_THAT(Text(2), HasSubstr(m_fieldNames.GetFieldName(DataFieldId::Memo1).toStdString()));
    EXPECT_NEAR(AreaOf(Render(2), kColors[1]).width(), 8 * kRenderDpi, 2);
}

TEST_F(Printing, AReportCountsStoredLinkedAndMissingPictures)
{
    AddPictures(1);
    const QString file = HomePath("linked.bmp");
    QImage linked(40, 30, QImage::Format_RGB32);
    linked.fill(Qt::blue);
    ASSERT_TRUE(linked.save(file));
    ASSERT_EQ(QFileInfo(file).size(), 3654);
    m_ids << m_library.AddLinkedPicture(m_albumId, file)
          << m_library.AddLinkedPicture(m_albumId, HomePath("gone.jpg"));
    m_settings.layout = LayoutType::Report;
    ExpectFileNotFound(CDlgFileNotFound::Choice::CannotLocate);
    Print();

    ASSERT_EQ(PageCount(), 1);
    for (const char* expected :
         {"Trip Page 1 Album: Trip 3 of 3 pictures", "Picture name: Pic1", "Stored in: Database",
          "Width: 64 pixels", "Size: 3,654 bytes", "Height: 30 pixels", "Stored in: Missing file",
          "Thumbnail: None", "Stored in database: 1 pictures",
          "Stored in files: 1 pictures 3.57 KB (3,654 bytes)",
          "Missing files: 1 pictures With thumbnails: 1 pictures", "With sounds: 0 pictures"})
        EXPECT_THAT(Text(1), HasSubstr(expected));
    EXPECT_NEAR(AreaOf(Render(1), Qt::blue).width(), kRenderDpi, 2);
}

TEST_F(Printing, AReportFlowsOverPagesAndMayStartAtAnyOfThem)
{
    // Five thumbnails make a row; the first page holds six rows under its title, the second seven.
    m_ids = m_library.Fill(m_albumId, 65, JpegPicture({8, 8}));
    m_settings = {.layout = LayoutType::Report, .reportPictureInfo = false, .reportDataFields = false};
    Print();
    ASSERT_EQ(PageCount(), 3);
    EXPECT_EQ(Text(2), "Trip Page 2");
    EXPECT_THAT(AreaOf(Render(2), Qt::red), LiesAt(1, 1.026, 5 * 1.043 + 4 * 0.25, 6 * 1.293 + 1.043));

    m_settings.allPages = false;
    m_settings.firstPage = 3;
    m_settings.lastPage = 9;
    Print();
    ASSERT_EQ(PageCount(), 1);
    EXPECT_THAT(Text(1), HasSubstr("Page 3 Album: Trip Total: 65 of 65 pictures"));
}

TEST_F(Printing, TextsLongerThanTheirRoomAreCut)
{
    const CPicInfo info{.name = "Long", .memo1 = QString("word ").repeated(4000) + "end"};
    m_ids << m_library.AddPicture(m_albumId, JpegPicture({10, 100}), info);
    m_settings.dataFields.ids = m_settings.reportFields.ids = {DataFieldId::Memo1};
    Print();
    EXPECT_THAT(Text(1), testing::AllOf(HasSubstr("word word"), Not(HasSubstr("end"))));
    EXPECT_NEAR(AreaOf(Render(1), Qt::red).height(), 430 / 2.0, 2);

    m_settings.layout = LayoutType::Report;
    Print();
    ASSERT_EQ(PageCount(), 3); // the title, the entry and the summary
    EXPECT_THAT(Text(2), HasSubstr("Picture name: Long"));
}

TEST_F(Printing, ThePreviewTurnsPagesAndPrintsWithoutAsking)
{
    AddPictures(9);
    ExpectDialog([](QDialog& preview) {
        auto& sheets = Child<PreviewSheets>(preview, "sheets");
        const auto shows = [&](QColor color) {
            EXPECT_TRUE(WaitUntil([&] { return sheets.IsComplete(); }));
            return AreaOf(sheets.grab().toImage(), color).width();
        };
        const auto click = [&](const char* name) {
            Child<QAbstractButton>(preview, name).click();
            return Child<QLabel>(preview, "status").text();
        };
        EXPECT_EQ(shows(kColors[4]), 0);
        EXPECT_EQ(click("next"), "Page 2 of 3");
        const int width = shows(kColors[4]);
        EXPECT_GT(width, 50);
        click("zoomIn");
        EXPECT_GT(shows(kColors[4]), width);
        EXPECT_EQ(click("twoPages"), "Pages 2-3 of 3");
        EXPECT_EQ(click("next"), "Pages 2-3 of 3");
        click("print");
    });
    Print(PrintCommand::Preview);
    EXPECT_EQ(PageCount(), 3);

    m_settings.layout = LayoutType::Report;
    ExpectDialog([](QDialog& preview) {
        EXPECT_EQ(Child<QLabel>(preview, "status").text(), "Page 1");
        Child<QAbstractButton>(preview, "last").click();
        EXPECT_EQ(Child<QLabel>(preview, "status").text(), "Page 2 of 2");
        preview.reject();
    });
    Print(PrintCommand::Preview);
    EXPECT_EQ(PageCount(), 0);
}

TEST_F(Printing, TheEditedPictureGoesThroughTheWizardToThePrinterOfPrintSetup)
{
    ExpectDialog([](QDialog& setup) {
        emit Child<QComboBox>(setup, "printer").textActivated(PdfPrinters::kA4);
        Press(setup);
    });
    OnFilePrintSetup(nullptr);

    WritePrintSettings({.layout = LayoutType::Report, .pageHeaderText = "Mine", .pictureCopies = 5}, {});
    ExpectDialog(
        [](QDialog& wizard) { dynamic_cast<QWizard&>(wizard).button(QWizard::FinishButton)->click(); });
    PrintPicture(PrintCommand::Print, CPicture(SolidBitmap({30, 20}, Qt::green)), "Untitled", nullptr);
    ASSERT_EQ(PageCount(), 2);
    EXPECT_EQ(m_printers.lastJob->name, PdfPrinters::kA4);

    EXPECT_EQ(Text(2), "Mine");
    EXPECT_NEAR(AreaOf(Render(2), Qt::green).width(), 305, 2);
    EXPECT_EQ(ReadPrintSettings({}).layout, LayoutType::Grid);
}

TEST_F(Printing, TheOrientationOfPrintSetupIsTheNextJobs)
{
    AddPictures(1);
    WritePrintSettings({}, {});
    ExpectDialog([](QDialog& setup) {
        EXPECT_TRUE(Child<QRadioButton>(setup, "portrait").isChecked());
        Child<QRadioButton>(setup, "landscape").click();
        Press(setup);
    });
    OnFilePrintSetup(nullptr);
    QFile::remove(m_printers.output);
    PrintAlbum(PrintCommand::PrintDirect, {m_library.Database(), m_fieldNames, "Trip", m_ids, {}, {}},
               nullptr);
    EXPECT_EQ(m_printers.lastJob->orientation, Orientation::Landscape);
    EXPECT_THAT(testkit::Run("pdfinfo", {m_printers.output}).toStdString(), HasSubstr("792 x 612 pts"));

    ExpectDialog([](QDialog& setup) {
        EXPECT_TRUE(Child<QRadioButton>(setup, "landscape").isChecked());
        setup.reject();
    });
    OnFilePrintSetup(nullptr);
}

TEST_F(Printing, MoreThan65535PagesAreCounted)
{
    AddPictures(7);
    m_settings = {.pictureCopies = 9999, .grid = {.across = 1, .down = 1}};
    ExpectDialog([](QDialog& preview) {
        Child<QAbstractButton>(preview, "last").click();
        EXPECT_EQ(Child<QLabel>(preview, "status").text(), "Page 69993 of 69993");
        preview.reject();
    });
    Print(PrintCommand::Preview);
}

// A print reads its pictures while another program holds the library as a change would: the user is asked
// whether to try again, so that no page is made of what the lock kept out without their knowing. After a No
// the rest goes on without asking; where nobody may be asked, nothing asks.
TEST(PrintSource, ALockMetInReadingAsksWhetherToTryAgain)
{
    const QString kLocked = "The album database is locked by another program.\nTry again?";
    TestLibrary library;
    library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const QString picId = library.AddStoredPicture(library.AddAlbum("Trip"), "a", {64, 48}, Qt::red);
    {
        const LibraryPictures source(library.Database(), {picId});
        LockHolder other(library.Path());
        ExpectDialog([&](QDialog& dialog) {
            EXPECT_EQ(dynamic_cast<QMessageBox&>(dialog).text(), kLocked);
            other.Release();
            dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(source.LoadPicture(0).GetDimensions(), QSize(64, 48));
        EXPECT_EQ(TakeMessages(), "");
    }
    {
        const LibraryPictures source(library.Database(), {picId});
        LockHolder other(library.Path());
        ExpectMessageBox(kLocked, QMessageBox::No);
        EXPECT_FALSE(source.GetInfo(0));
        EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("locked"));
        EXPECT_TRUE(source.LoadPicture(0).IsEmpty()) << "asked once";
        TakeMessages();
        other.Release();
        EXPECT_EQ(source.GetInfo(0)->name, "a");
    }
    {
        // A failure that is not a lock leaves later locks to be asked about.
        const LibraryPictures source(library.Database(), {picId});
        QFile file(library.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray header = file.read(32);
        const auto overwrite = [&](const QByteArray& bytes) {
            file.seek(0);
            file.write(bytes);
            file.flush();
        };
        overwrite(QByteArray(32, 'x')); // no database for a moment, and a new change count
        EXPECT_FALSE(source.GetInfo(0));
        EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("not a database"));
        overwrite(header);
        LockHolder other(library.Path());
        ExpectMessageBox(kLocked, QMessageBox::No);
        EXPECT_FALSE(source.GetInfo(0));
        TakeMessages();
    }
    {
        const LibraryPictures source(library.Database(), {picId});
        LockHolder other(library.Path());
        const AnsweringCall call;
        EXPECT_TRUE(source.LoadPicture(0).IsEmpty());
        EXPECT_TRUE(AnsweringCall::IsRefused());
        TakeMessages();
    }
}

} // namespace
} // namespace tessaly
