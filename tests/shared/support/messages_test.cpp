#include "platform/base/errors.h"
#include "platform/imaging/status.h"
#include "resources/strings/general.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/warning_dialog.h"
#include "tests/kit/kit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <thread>

namespace tessaly {
namespace {

using namespace testkit;

TEST(Messages, ShowInOneBoxNewestFirstWithTheGravestIcon)
{
    ReportMessageNumber(ids::ErrorCode, -3, Severity::Error);
    ReportMessageText("<b>my%20cat.jpg\n", Severity::Information);
    PostMessageRecord({.text = "%2 %1 [%5] %6", .inserts = {"%2", "b"}});
    ExpectDialog([](QDialog& dialog) {
        const auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.text(), "b %2 [] %6\n\n<b>my%20cat.jpg\n\nError -3");
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        dialog.accept();
    });
    EXPECT_TRUE(ShowPendingMessage());
    EXPECT_FALSE(ShowPendingMessage());
}

TEST(Messages, AFullBoxKeepsTheNewestAndCountsTheRest)
{
    ReportMessageText("first", Severity::Error);
    for (int i = 2; i <= 10; ++i)
        ReportMessageText(QString::number(i), Severity::Information);
    const auto message = TakeComposedMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "10\n\n9\n\n8\n\n7\n\n6\n\n5\n\n4\n\n3\n\n… and 2 more");
    EXPECT_EQ(message->severity, Severity::Error); // the one left out was the gravest

    // What a worker's capture could not hold is counted when it is carried over, as is what it pushes out.
    ReportMessageText("before");
    MessageRecords carried;
    std::thread([&carried] {
        MessageCapture capture;
        for (int i = 1; i <= 12; ++i)
            ReportMessageText("w" + QString::number(i));
        carried = capture.Take();
    }).join();
    // The count comes last, so that the first record carried is always a message.
    ASSERT_EQ(carried.size(), 9u);
    EXPECT_EQ(carried.front().text, "w5");
    EXPECT_EQ(carried.back().leftOut, 4);
    PostMessageRecords(carried);
    EXPECT_EQ(TakeMessages(), "w12\n\nw11\n\nw10\n\nw9\n\nw8\n\nw7\n\nw6\n\nw5\n\n… and 5 more");
    EXPECT_FALSE(TakeComposedMessage());
}

TEST(Messages, InsertsTakeTheTextOfTheirKindAndASixthIsDropped)
{
    CMessageRecord record = NewMessage(StringId::None, "%1|%2|%3|%4|%5|%6", Severity::Information);
    for (const MessageInsert& insert :
         {MessageInsert(QChar('x')), MessageInsert(-7), MessageInsert(2.5), MessageInsert(ids::Ready),
          MessageInsert(), MessageInsert(QString("six"))})
        AddMessageInsert(record, insert);
    PostMessageRecord(std::move(record));
    EXPECT_EQ(TakeMessages(), "x|-7|2.500000|Ready||%6");

    record = NewMessage(ids::ErrorCode, "unused", Severity::Warning);
    AddMessageInsert(record, std::numeric_limits<quint64>::max());
    PostMessageRecord(std::move(record));
    EXPECT_EQ(TakeMessages(), "Error 18446744073709551615");
}

TEST(Messages, CapturesSilenceFailuresAndCarryThoseOfWorkers)
{
    ReportMessageText("before");
    {
        const MessageCapture silence;
        ReportMessageText("expected");
    }
    MessageRecords carried;
    std::thread([&carried] {
        MessageCapture capture;
        ReportMessageText("worker");
        carried = capture.Take();
    }).join();
    PostMessageRecords(carried);
    EXPECT_EQ(TakeMessages(), "worker\n\nbefore");
}

TEST(Messages, ExceptionsGiveTheirTextAndResult)
{
    const auto check = [](const std::exception& exception, std::uint32_t result, const QString& text) {
        EXPECT_EQ(ReportException(exception, ids::SizeInBytes, "9"), MakeResult(result))
            << text.toStdString();
        EXPECT_EQ(TakeMessages(), "9 bytes" + text);
    };
    check(UserAbort(), 0x8000FFFF, "");
    check(std::bad_alloc(), 0x8007000E, "\n\nOut of memory.");
    check(std::range_error("range"), 0x8000FFFF, "\n\nrange");
    check(Error("denied", E_ACCESSDENIED), 0x80070005, "\n\ndenied");
    check(Error("", S_FALSE), 0x8000FFFF, "\n\nError 8000ffff");
    check(DispatchError({.description = "remote"}, E_FAIL, 3), 0x80040203, "\n\nremote");
    check(DatabaseError("full", 13, false), 0x800A000D, "\n\nDatabase error:\nfull\n\nError 800a000d");
    check(DatabaseError("", 13, false), 0x800A000D, "\n\nError 800a000d");
    // Failures that carry a code alone, raised below the string tables or by another program.
    check(Error({}, E_SERVER_UNAVAILABLE), 0x800706BA, "\n\nThe other program is not running.");
    check(Error({}, E_SERVER_NOT_ANSWERING), 0x8001011F, "\n\nThe other program does not answer.");
    check(Error({}, E_NO_SESSION_BUS), 0x800401F0, "\n\nThere is no session bus.");
    check(Error({}, E_CLASS_NOT_REGISTERED), 0x80040154, "\n\nThe program is not installed.");
    check(Error({}, E_SERVER_START_FAILED), 0x80080005, "\n\nThe program could not be started.");
    check(DispatchError({}, E_BAD_ARGUMENT_COUNT), 0x8002000E, "\n\nWrong number of arguments.");
    check(DispatchError({}, E_TYPE_MISMATCH), 0x80020005, "\n\nType mismatch.");
    check(DispatchError({.description = "remote"}, E_TYPE_MISMATCH), 0x80020005, "\n\nremote");
    // The others, such as a server's own catch-all, give the general text with their code.
    check(DispatchError({}, E_OUTOFMEMORY), 0x8007000E, "\n\nOut of memory.");
    check(DispatchError({}, E_UNEXPECTED), 0x8000FFFF, "\n\nError 8000ffff");
    check(DispatchError({}, E_FAIL), 0x80004005, "\n\nError 80004005");
    check(std::range_error(""), 0x8000FFFF, "\n\nError 8000ffff");
}

TEST(Messages, APictureFailureTakesItsTextFromTheTable)
{
    EXPECT_EQ(ReportException(imaging::Failure(imaging::Status::ReadFailed)), E_UNEXPECTED);
    const auto message = TakeComposedMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->firstId, ids::PictureNotProcessed);
    EXPECT_EQ(message->text, "The picture could not be processed.");
}

// Another program's or the database's text is bounded and shown on its own lines, whatever it holds.
TEST(Messages, TextsFromOutsideAreBoundedAndShowNoControlCharacters)
{
    const auto shown = [](const std::exception& exception) {
        ReportException(exception);
        return TakeMessages();
    };
    const QString controls = "bad\x1b[31m\r\nline\ttab\x07\rend";
    // A line break stays one, but a lone carriage return, which no program's lines end with here, does not.
    const QString cleaned = R"(bad\x1b[31m
line\ttab\x07\rend)";
    EXPECT_EQ(shown(DispatchError({.description = controls}, E_FAIL)), cleaned);
    EXPECT_EQ(shown(DatabaseError(controls, 13, false)),
              "Database error:\n" + cleaned + "\n\nError 800a000d");

    const QString huge(2'000'000, 'x');
    EXPECT_EQ(shown(DispatchError({.description = huge}, E_FAIL)), huge.left(4096));
    // A character beyond the basic plane is kept whole or left out whole.
    const QString straddling = QString(4095, 'a') + QString::fromUtf8("\U0001F600") + "tail";
    EXPECT_EQ(shown(Error(straddling, E_FAIL)), QString(4095, 'a'));
    // Escapes take room too.
    EXPECT_EQ(shown(Error(QString(4096, '\a'), E_FAIL)).size(), 4096);
    // A failure's text that names a path the system accepts shows it whole.
    const QString longestPath = "/" + QStringList(16, QString(254, 'p')).join('/');
    EXPECT_EQ(shown(Error(longestPath + " is refused.", E_FAIL)), longestPath + " is refused.");
}

// What the system or a file gives goes into a message through its inserts, which clean and bound it the same
// way whoever posts it; a path the system accepts is shown whole.
TEST(Messages, InsertedTextsFromOutsideAreBoundedAndShowNoControlCharacters)
{
    const QString reason = "Permission denied\x1b]0;title\x07\r\nsecond line";
    const QString cleaned = "Permission denied\\x1b]0;title\\x07\nsecond line";
    const QString longestPath =
        "/" + QStringList(16, QString(254, 'p')).join('/'); // 4095 bytes, PATH_MAX less one
    const QString huge(2'000'000, 'x');

    ReportOutsideText(reason);
    EXPECT_EQ(TakeMessages(), cleaned);
    ReportOutsideText(huge);
    EXPECT_EQ(TakeMessages(), QString(4096, 'x'));
    ReportMessageInserts(ids::ErrorCode, Severity::Warning, {huge});
    EXPECT_EQ(TakeMessages(), "Error " + QString(4096, 'x'));
    ReportMessageInserts(ids::ErrorCode, Severity::Warning, {longestPath, reason});
    EXPECT_EQ(TakeMessages(), "Error " + longestPath);
    // A file that fails gives its path and the reason, each whole and clean.
    EXPECT_EQ(ReportException(FileError(longestPath, reason)), E_UNEXPECTED);
    EXPECT_EQ(TakeMessages(), longestPath + "\n" + cleaned);
    // A path is one line, whatever its names hold.
    EXPECT_EQ(ReportException(FileError("/home/a\nb\r\u202e.jpg", reason)), E_UNEXPECTED);
    EXPECT_EQ(TakeMessages(), "/home/a\\nb\\r\\u202e.jpg\n" + cleaned);
}

// Whatever its text, a box is within the screen and shows all of its text, scrolled when it is too high, with
// its buttons in view. A short text is shown as it always was.
TEST(Messages, ABoxStaysWithinTheScreenAndCutsNothingOff)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QString text;
        bool scrolls;
    } cases[] = {
        {"No.", false},
        {QString(1024, 'W'), false},
        {QString("word ").repeated(200), false},
        {QString("x\n").repeated(600), true},
        {QStringList(500, QString("/home/someone/Pictures/holiday/IMG_0001.JPG")).join('\n'), true},
    };
    for (const auto& [text, scrolls] : cases) {
        SCOPED_TRACE(text.left(10).toStdString());
        QRect frame;
        bool cut = true;
        bool buttonsShown = false;
        bool scrolled = false;
        ExpectDialog([&](QDialog& dialog) {
            frame = dialog.geometry();
            const auto* label = dialog.findChild<QLabel*>("qt_msgbox_label");
            const auto* buttons = dialog.findChild<QDialogButtonBox*>();
            const int wholeHeight = label && label->hasHeightForWidth()
                                        ? label->heightForWidth(label->width())
                                        : label->sizeHint().height();
            cut =
                !label || label->minimumSizeHint().width() > label->width() || label->height() < wholeHeight;
            buttonsShown = buttons && dialog.rect().contains(buttons->geometry()) && buttons->isVisible();
            const auto* scroll = dialog.findChild<QScrollArea*>();
            scrolled =
                scroll && scroll->isVisible() && label->isVisible() && label->parentWidget()->isVisible();
            dialog.accept();
        });
        ShowMessageBox(text, Severity::Error);
        EXPECT_LE(frame.width(), room.width());
        EXPECT_LE(frame.height(), room.height());
        EXPECT_FALSE(cut);
        EXPECT_TRUE(buttonsShown);
        EXPECT_EQ(scrolled, scrolls);
    }
}

TEST(Messages, ShowByThemselvesButNotWhileProgressPumps)
{
    InitMessages();
    const auto term = qScopeGuard(TermMessages);
    {
        CDlgProgress progress({}, {}, Animation::None, StopButton::Shown);
        progress.Create();
        ReportMessageText("held back");
        while (progress.testAttribute(Qt::WA_DontShowOnScreen))
            progress.StepIt();
    }
    bool shown = false;
    ExpectDialog([&shown](QDialog& dialog) {
        shown = true;
        dialog.accept();
    });
    EXPECT_TRUE(WaitUntil([&shown] { return shown; }));
}

TEST(Messages, ABoxWithAShortTextKeepsItsWholeCaption)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    for (const QString& caption : {QString("Tessaly Album"), QString("Tessaly Studio Picture Editor")}) {
        int width = 0;
        ExpectDialog([&width](QDialog& dialog) {
            width = dialog.width();
            dialog.accept();
        });
        Ask({.text = "No.",
             .buttons = QMessageBox::Ok,
             .defaultButton = QMessageBox::Ok,
             .caption = caption});
        // The caption, beside the window's icon and its three buttons.
        const int buttons = 4 * qApp->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(caption) + buttons)
            << caption.toStdString();
    }
}

TEST(Warning, ComesBackUntilItIsSwitchedOff)
{
    for (const bool tick : {false, true}) {
        EXPECT_FALSE(QFile::exists(Profile().Path()));
        ExpectDialog([tick](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Tessaly");
            EXPECT_EQ(Child<QLabel>(dialog, "message").text(), "Out of memory.");
            auto& box = Child<QCheckBox>(dialog, "switchOff");
            EXPECT_EQ(box.text(), tick ? "Ready" : "&Don't show this warning again");
            box.setChecked(tick);
            Child<QDialogButtonBox>(dialog, "buttons").button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_TRUE(ShowWarningOnce("Key", ids::OutOfMemory, tick ? ids::Ready : StringId::None));
    }
    EXPECT_EQ(Profile().FindInt("TempWarnings", "Key"), 1);
    EXPECT_FALSE(ShowWarningOnce("Key", ids::OutOfMemory));
}

class Progress : public testing::Test {
protected:
    Progress()
    {
        QObject::connect(owner.get(), &QPushButton::clicked, [this] { ++clicks; });
        owner->show();
        progress.Create(owner.get());
    }

    /// Through the window system, which is what modality blocks.
    void ClickOwner() { QTest::mouseClick(owner->windowHandle(), Qt::LeftButton); }
    bool HasAppeared() const
    {
        return progress.isVisible() && !progress.testAttribute(Qt::WA_DontShowOnScreen);
    }

    int clicks = 0;
    std::unique_ptr<QPushButton> owner = std::make_unique<QPushButton>("Owner");
    CDlgProgress progress{ids::ApplicationTitle, {}, Animation::Sort, StopButton::Shown};
};

TEST_F(Progress, BlocksItsOwnerAtOnceAndAppearsLater)
{
    EXPECT_FALSE(HasAppeared());
    ClickOwner();
    ASSERT_TRUE(WaitUntil([this] { return HasAppeared(); }));
    ClickOwner();
    EXPECT_EQ(clicks, 0);

    progress.DestroyWindow();
    ClickOwner();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Progress, StopEscapeAndClosingOnlySetTheFlag)
{
    ASSERT_TRUE(WaitUntil([this] { return HasAppeared(); }));
    QTest::keyClick(&progress, Qt::Key_Return);
    for (const auto& stop : std::initializer_list<std::function<void()>>{
             [this] { Child<QPushButton>(progress, "stopButton").click(); },
             [this] { QTest::keyClick(&progress, Qt::Key_Escape); }, [this] { progress.close(); }}) {
        EXPECT_FALSE(progress.IsCancelled());
        stop();
        EXPECT_TRUE(progress.IsCancelled());
        EXPECT_TRUE(HasAppeared());
        progress.ResetCancel();
    }
}

TEST_F(Progress, ShowsTheStatusAndRangesBeyondSixteenBits)
{
    const auto& bar = Child<QProgressBar>(progress, "bar");
    const auto& status = Child<QLabel>(progress, "status");
    EXPECT_TRUE(bar.isHidden());
    EXPECT_EQ(status.text(), "Busy.  Please wait.");

    progress.SetRange(0, 100'000);
    progress.SetPos(10);
    progress.SetStep(2);
    for (int i = 0; i < 35'000; ++i)
        progress.StepIt();
    progress.OffsetPos(5);
    progress.SetStatusId(ids::Ready);
    EXPECT_TRUE(WaitUntil([&] { return bar.value() == 70'015 && status.text() == "Ready"; }));
    EXPECT_FALSE(bar.isHidden());
}

TEST_F(Progress, DoesNotBuryAQuestionAndSurvivesItsOwner)
{
    ExpectDialog([this](QDialog& question) {
        EXPECT_EQ(question.parentWidget(), owner.get());
        const QDeadlineTimer wellPastAppearing(600);
        EXPECT_TRUE(WaitUntil([&] { return wellPastAppearing.hasExpired(); }));
        EXPECT_EQ(QApplication::activeModalWidget(), &question);
        question.accept();
    });
    ShowMessageBox("Question");
    EXPECT_TRUE(WaitUntil([this] { return HasAppeared(); }));

    owner.reset();
    EXPECT_FALSE(progress.IsCancelled());
    EXPECT_FALSE(QApplication::activeModalWidget());
}

} // namespace
} // namespace tessaly
