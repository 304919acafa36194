#include "printing/output/print_preview.h"

#include "resources/strings/printing.h"
#include "shared/support/art.h"
#include "shared/support/geometry.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "ui_print_preview.h"

#include <QShortcut>

namespace tessaly {
namespace {

constexpr std::chrono::milliseconds kQuietWork{100};

/// Answers whether long work may go on. Short work gets no progress dialog, which would swallow keys.
class LateProgress {
public:
    explicit LateProgress(QWidget* owner) : m_owner(owner) {}

    bool GoOn()
    {
        if (!m_dialog && m_quiet.hasExpired()) {
            m_dialog.emplace(StringId::None, ids::LayingOutPages, Animation::Sort, StopButton::Shown);
            m_dialog->Create(m_owner);
        }
        return !m_dialog || !m_dialog->IsCancelled();
    }

private:
    QWidget* m_owner;
    QDeadlineTimer m_quiet{kQuietWork};
    std::optional<CDlgProgress> m_dialog;
};

} // namespace

CTSPreviewView::CTSPreviewView(const CPrintJob& job, Pages& pages, const PrintSource& source, QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<::Ui::PrintPreview>()), m_pages(pages),
      m_range(PageRange::Of(job.Settings()))
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(size().boundedTo(GetWorkAreaSize() * 0.9));
    m_ui->sheets->SetUp(source, job.Page().value());
    m_ui->sheets->setFocus();
    ConnectButtons();
}

CTSPreviewView::~CTSPreviewView() = default;

void CTSPreviewView::ConnectButtons()
{
    const auto bind = [this](QAbstractButton* button, const char* icon, const QKeySequence& key,
                             auto action) {
        button->setIcon(Icon(icon));
        connect(button, &QAbstractButton::clicked, this, action);
        connect(new QShortcut(key, this), &QShortcut::activated, button, &QAbstractButton::click);
    };
    const auto zoomBy = [this](int steps) {
        m_ui->sheets->SetZoom(static_cast<PreviewZoom>(static_cast<int>(m_ui->sheets->Zoom()) + steps));
    };
    bind(m_ui->print, "document-print", QKeySequence::Print, [this] { accept(); });
    bind(m_ui->first, "go-first", Qt::Key_Home, [this] { ShowPage(m_range.first); });
    bind(m_ui->previous, "go-previous", Qt::Key_PageUp, [this] { Turn(-1); });
    bind(m_ui->next, "go-next", Qt::Key_PageDown, [this] { Turn(1); });
    bind(m_ui->last, "go-last", Qt::Key_End, [this] { ShowPage(LastPage()); });
    bind(m_ui->twoPages, "view-pages-facing", {}, [this] { ShowPage(m_first); });
    bind(m_ui->zoomIn, "zoom-in", Qt::Key_Plus, [zoomBy] { zoomBy(1); });
    bind(m_ui->zoomOut, "zoom-out", Qt::Key_Minus, [zoomBy] { zoomBy(-1); });
    bind(m_ui->close, "window-close", {}, [this] { reject(); });

    connect(m_ui->number, &QSpinBox::valueChanged, this, &CTSPreviewView::ShowPage, Qt::QueuedConnection);
    connect(m_ui->sheets, &PreviewSheets::TurnRequested, this, &CTSPreviewView::Turn);
    connect(m_ui->sheets, &PreviewSheets::ZoomChanged, this, &CTSPreviewView::UpdateControls);
}

int CTSPreviewView::Places() const
{
    return m_ui->twoPages->isChecked() ? 2 : 1;
}

int CTSPreviewView::LastPage() const
{
    return std::min(m_range.last, m_pages.Count().value_or(m_range.last));
}

void CTSPreviewView::Turn(int direction)
{
    if ((direction > 0 ? m_ui->next : m_ui->previous)->isEnabled())
        ShowPage(m_first + direction * Places());
}

bool CTSPreviewView::ShowPage(int number)
{
    LateProgress progress(isVisible() ? this : parentWidget());
    const GoOn goOn = [&] { return progress.GoOn(); };
    const auto withinRange = [&] { return std::max(m_range.first, std::min(number, LastPage())); };

    std::optional<Page> page = m_pages.Compose(withinRange(), goOn);
    if (!page && goOn()) // the search for it has found the end of a report
        page = m_pages.Compose(withinRange(), goOn);
    if (page) {
        m_first = withinRange();
        std::vector<Page> shown{std::move(*page)};
        if (auto second =
                Places() > 1 && m_first < LastPage() ? m_pages.Compose(m_first + 1, goOn) : std::nullopt)
            shown.push_back(std::move(*second));
        m_shown = static_cast<int>(shown.size());
        m_ui->sheets->Show(std::move(shown), Places());
    }
    UpdateControls();
    return page.has_value();
}

void CTSPreviewView::UpdateControls()
{
    const int lastShown = m_first + m_shown - 1;
    for (QToolButton* button : {m_ui->first, m_ui->previous})
        button->setEnabled(m_first > m_range.first);
    for (QToolButton* button : {m_ui->next, m_ui->last})
        button->setEnabled(lastShown < LastPage());
    m_ui->zoomIn->setEnabled(m_ui->sheets->Zoom() != PreviewZoom::Close);
    m_ui->zoomOut->setEnabled(m_ui->sheets->Zoom() != PreviewZoom::WholePage);

    const QSignalBlocker quiet(m_ui->number);
    m_ui->number->setRange(m_range.first, LastPage());
    m_ui->number->setValue(m_first);

    QStringList numbers{QString::number(m_first)};
    if (m_shown > 1)
        numbers << QString::number(lastShown);
    StringId text = m_shown > 1 ? ids::PreviewTwoPages : ids::PrintedPageNumber;
    if (const auto count = m_pages.Count()) {
        numbers << QString::number(*count);
        text = m_shown > 1 ? ids::PreviewTwoPagesOfPages : ids::PreviewPageOfPages;
    }
    m_ui->status->setText(FormatString(text, numbers));
}

} // namespace tessaly
