#include "shared/dialogs/search/search_dialog.h"

#include "resources/strings/fields.h"
#include "resources/strings/search_dialog.h"
#include "shared/database/album_set.h"
#include "shared/support/help.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "ui_search_dialog.h"

#include <QPushButton>
#include <QRegularExpression>

namespace tessaly {
namespace {

constexpr HelpTopic kSearchTopic{16033};

/// The locale's short form, but with all digits of the year: photos are older than its century.
QString DateFormat()
{
    return QLocale().dateFormat(QLocale::ShortFormat).replace(QRegularExpression("y+"), "yyyy");
}

} // namespace

CDlgSearchAlbums::CDlgSearchAlbums(const SearchForm& form, const CAlbumTarget& target, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SearchDialog>()), m_criteria(form.criteria)
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kSearchTopic);
    m_ui->buttons->button(QDialogButtonBox::Ok)->setText(LoadString(ids::StartSearchButton));
    m_ui->pages->setTabText(m_ui->pages->indexOf(m_ui->keywordPage), LoadString(ids::KeywordsTab));
    m_ui->pages->setTabText(m_ui->pages->indexOf(m_ui->datePage), LoadString(ids::DateTab));
    m_ui->pages->setCurrentWidget(m_criteria.kind == SearchKind::Keywords ? m_ui->keywordPage
                                                                          : m_ui->datePage);
    ShowKeywords();
    ShowDates(form);
    ShowScope(target);
    EnableControls();
    FocusPage();

    connect(m_ui->pages, &QTabWidget::currentChanged, this, &CDlgSearchAlbums::FocusPage);
    for (QRadioButton* radio : {m_ui->on, m_ui->between, m_ui->previous, m_ui->oneAlbum})
        connect(radio, &QRadioButton::toggled, this, &CDlgSearchAlbums::EnableControls);
    connect(m_ui->someFields, &QRadioButton::clicked, this, &CDlgSearchAlbums::ChooseFields);
    connect(m_ui->selectFields, &QPushButton::clicked, m_ui->someFields, &QRadioButton::click);
}

CDlgSearchAlbums::~CDlgSearchAlbums()
{
    // The tabs announce a change for each page that goes down with them.
    m_ui->pages->disconnect(this);
}

void CDlgSearchAlbums::ShowKeywords()
{
    m_ui->keywords->setText(m_criteria.keywords);
    m_ui->keywords->selectAll();
    m_ui->matchAll->setChecked(m_criteria.matchAll);
    m_ui->someFields->setChecked(!m_criteria.fields.isEmpty() && m_criteria.fields.size() != kDataFieldCount);
}

void CDlgSearchAlbums::ShowDates(const SearchForm& form)
{
    m_ui->day->setDisplayFormat(DateFormat());
    m_ui->day->setDate(form.day);
    for (const auto& [edit, date] :
         {std::pair(m_ui->from, m_criteria.dateFrom), std::pair(m_ui->to, m_criteria.dateTo)}) {
        edit->setDisplayFormat(DateFormat() + " HH:mm");
        edit->setDateTime(date);
    }
    m_ui->days->setValue(form.previousDays);
    m_ui->between->setChecked(form.dateMode == DateMode::Between);
    m_ui->previous->setChecked(form.dateMode == DateMode::Previous);
}

void CDlgSearchAlbums::ShowScope(const CAlbumTarget& target)
{
    const QString named = m_criteria.album.isEmpty() ? target.chosenName : m_criteria.album;
    target.FillCombo(*m_ui->albums, named.isEmpty() ? target.currentName : named);
    m_ui->oneAlbum->setChecked(!named.isEmpty() || !target.mayChoose);
    m_ui->scopeGroup->setEnabled(target.mayChoose);
}

void CDlgSearchAlbums::EnableControls()
{
    m_ui->day->setEnabled(m_ui->on->isChecked());
    m_ui->from->setEnabled(m_ui->between->isChecked());
    m_ui->to->setEnabled(m_ui->between->isChecked());
    m_ui->days->setEnabled(m_ui->previous->isChecked());
    m_ui->albums->setEnabled(m_ui->oneAlbum->isChecked());
}

void CDlgSearchAlbums::FocusPage()
{
    const std::array<QWidget*, 3> dateControls{m_ui->day, m_ui->from, m_ui->days};
    (IsKeywordSearch() ? m_ui->keywords : dateControls.at(static_cast<int>(ChosenDateMode())))->setFocus();
}

void CDlgSearchAlbums::ChooseFields()
{
    CFieldNameMap names;
    if (LibraryDatabase* database = m_criteria.database) {
        const auto album = CAlbumSet(*database).QueryName(ChosenAlbum());
        names.Load(*database, album ? album->id : QString());
    }
    if (const auto fields = SelectDataFields(names, {}, m_criteria.fields, kDataFieldCount, this))
        m_criteria.fields = *fields;
}

bool CDlgSearchAlbums::IsKeywordSearch() const
{
    return m_ui->pages->currentWidget() == m_ui->keywordPage;
}

DateMode CDlgSearchAlbums::ChosenDateMode() const
{
    if (m_ui->on->isChecked())
        return DateMode::On;
    return m_ui->between->isChecked() ? DateMode::Between : DateMode::Previous;
}

QString CDlgSearchAlbums::ChosenAlbum() const
{
    return m_ui->oneAlbum->isChecked() ? m_ui->albums->currentText() : QString();
}

void CDlgSearchAlbums::accept()
{
    if (IsKeywordSearch() && m_ui->keywords->text().trimmed().isEmpty()) {
        ReportMessage(ids::EnterKeywords);
        m_ui->keywords->setFocus();
    } else if (m_ui->oneAlbum->isChecked() && ChosenAlbum().isEmpty()) {
        ReportMessage(ids::EnterAlbumName);
        m_ui->albums->setFocus();
    } else {
        QDialog::accept();
    }
}

SearchForm CDlgSearchAlbums::Answers() const
{
    CSearchCriteria criteria = m_criteria;
    criteria.kind = IsKeywordSearch() ? SearchKind::Keywords : SearchKind::Date;
    criteria.keywords = m_ui->keywords->text();
    criteria.matchAll = m_ui->matchAll->isChecked();
    if (m_ui->allFields->isChecked() || criteria.fields.isEmpty())
        criteria.fields = DataFieldIds(kDataFields.begin(), kDataFields.end());
    criteria.dateFrom = std::min(m_ui->from->dateTime(), m_ui->to->dateTime());
    criteria.dateTo = std::max(m_ui->from->dateTime(), m_ui->to->dateTime());
    criteria.album = ChosenAlbum();
    return {criteria, ChosenDateMode(), m_ui->day->date(), m_ui->days->value()};
}

} // namespace tessaly
