#include "shared/dialogs/sheet/property_sheet.h"

#include "resources/strings/general.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "ui_property_sheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";

void FocusFirstControl(const QWidget& page)
{
    for (QWidget* widget = page.nextInFocusChain(); widget != &page; widget = widget->nextInFocusChain()) {
        if (page.isAncestorOf(widget) && widget->isEnabled() && widget->isVisibleTo(&page) &&
            (widget->focusPolicy() & Qt::TabFocus))
            return widget->setFocus(Qt::TabFocusReason);
    }
}

} // namespace

PropertySheet::PropertySheet(const QString& caption, HelpTopic topic, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::PropertySheet>())
{
    m_ui->setupUi(this);
    setWindowTitle(caption);
    ConnectHelp(*this, topic);
    connect(m_ui->pages, &QTabWidget::currentChanged, this, &PropertySheet::OnTabChosen);

    // The tabs know these keys, but a combo box or a button that has the focus keeps them away.
    const auto turnPage = [pages = m_ui->pages](int step) {
        pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
    };
    new QShortcut(QKeySequence::NextChild, this, [=] { turnPage(1); });
    new QShortcut(QKeySequence::PreviousChild, this, [=] { turnPage(-1); });
}

PropertySheet::~PropertySheet()
{
    // The tabs announce a change for each page that goes down with them.
    m_ui->pages->disconnect(this);
}

void PropertySheet::AddPage(PropertyPage* page)
{
    m_ui->pages->addTab(page, page->windowTitle());
    // A widget that joins a window comes last for the Tab key, and the buttons belong after the pages.
    m_ui->buttons->setParent(nullptr);
    layout()->addWidget(m_ui->buttons);
    connect(page, &PropertyPage::CancelToClose, this, [this] {
        m_ui->buttons->button(QDialogButtonBox::Cancel)->setText(LoadString(ids::CloseButton));
    });
}

void PropertySheet::RememberPage(const QString& settingName)
{
    if (const int stored = Profile().GetInt(kSection, settingName, 0); PageAt(stored)) {
        m_shownPage = stored;
        m_ui->pages->setCurrentIndex(stored);
    }
    connect(this, &QDialog::finished, this,
            [this, settingName] { Profile().WriteInt(kSection, settingName, m_shownPage); });
}

void PropertySheet::accept()
{
    if (PageAt(m_shownPage)->CanLeave())
        QDialog::accept();
}

void PropertySheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!focusWidget())
        FocusFirstControl(*PageAt(m_shownPage));
}

void PropertySheet::OnTabChosen(int index)
{
    if (index == m_shownPage)
        return;
    if (PageAt(m_shownPage)->CanLeave())
        m_shownPage = index;
    else
        m_ui->pages->setCurrentIndex(m_shownPage);
}

PropertyPage* PropertySheet::PageAt(int index) const
{
    return qobject_cast<PropertyPage*>(m_ui->pages->widget(index));
}

void SetLimitedText(QLineEdit& edit, const QString& text, int limit)
{
    edit.setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit.setText(text);
    edit.setCursorPosition(0);
}

} // namespace tessaly
