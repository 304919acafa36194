#include "album/dialogs/pic_info_data_page.h"

#include "shared/dialogs/album/album_fields_page.h"
#include "ui_edit_text_dialog.h"
#include "ui_pic_info_data_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kEditTextTopic{1032};
constexpr HelpTopic kDataPageTopic{17766};

class CDlgEditText : public QDialog {
public:
    CDlgEditText(const QString& label, const QString& text, std::optional<int> limit, QWidget* parent)
        : QDialog(parent)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kEditTextTopic);
        m_ui.label->setText(label);
        m_ui.text->setPlainText(text);
        if (limit)
            connect(m_ui.text, &QPlainTextEdit::textChanged, this, [this, limit] { TakeBackExcess(*limit); });
    }

    QString Text() const { return m_ui.text->toPlainText(); }

private:
    /// What goes is the end of what was just typed or pasted, never the text behind it.
    void TakeBackExcess(int limit)
    {
        const QSignalBlocker blocker(m_ui.text);
        QTextCursor cursor = m_ui.text->textCursor();
        const QString typed = Text().left(cursor.position());
        const qsizetype excess = Text().size() - limit;
        if (excess <= 0)
            return;
        const QString kept = CutToLength(typed, std::max<qsizetype>(0, typed.size() - excess));
        cursor.setPosition(static_cast<int>(kept.size()), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }

    Ui::EditTextDialog m_ui;
};

} // namespace

struct CPicInfoData::Line {
    DataFieldId id;
    QString& text;
    QLabel* label;
    QLineEdit* edit;
    QToolButton* more;
};

CPicInfoData::CPicInfoData(CPicInfo& info, CFieldNameMap& names, bool readOnly)
    : m_ui(std::make_unique<Ui::PicInfoDataPage>()), m_info(info), m_names(names)
{
    m_ui->setupUi(this);
    ShowLabels();
    for (const Line& line : Lines()) {
        BindText(*line.edit, line.text, kMaxFieldText);
        line.edit->setReadOnly(readOnly);
        line.more->setEnabled(!readOnly);
        connect(line.more, &QToolButton::clicked, this, [this, line] {
            CDlgEditText dialog(LabelOf(line.id), line.text, line.edit->maxLength(), this);
            if (dialog.exec() == QDialog::Accepted)
                line.edit->setText(dialog.Text());
        });
    }

    m_ui->memo->setPlainText(info.memo1);
    m_ui->memo->setReadOnly(readOnly);
    m_ui->memoMore->setEnabled(!readOnly);
    connect(m_ui->memo, &QPlainTextEdit::textChanged, this,
            [this] { m_info.memo1 = m_ui->memo->toPlainText(); });
    connect(m_ui->memoMore, &QToolButton::clicked, this, [this] {
        CDlgEditText dialog(LabelOf(DataFieldId::Memo1), m_info.memo1, std::nullopt, this);
        if (dialog.exec() == QDialog::Accepted)
            m_ui->memo->setPlainText(dialog.Text());
    });

    m_ui->changeNames->setEnabled(!readOnly);
    connect(m_ui->changeNames, &QPushButton::clicked, this, &CPicInfoData::ChangeNames);
}

CPicInfoData::~CPicInfoData() = default;

void CPicInfoData::showEvent(QShowEvent*)
{
    // The General page edits the description too.
    SetLimitedText(*m_ui->dataDescription, m_info.description, kMaxFieldText);
}

std::array<CPicInfoData::Line, 4> CPicInfoData::Lines() const
{
    using enum DataFieldId;
    return {{{Data1, m_info.data1, m_ui->data1Label, m_ui->data1, m_ui->data1More},
             {Data2, m_info.data2, m_ui->data2Label, m_ui->data2, m_ui->data2More},
             {Data3, m_info.data3, m_ui->data3Label, m_ui->data3, m_ui->data3More},
             {Description, m_info.description, m_ui->dataDescriptionLabel, m_ui->dataDescription,
              m_ui->dataDescriptionMore}}};
}

QString CPicInfoData::LabelOf(DataFieldId id) const
{
    return m_names.GetFieldName(id) + ':';
}

void CPicInfoData::ShowLabels()
{
    for (const Line& line : Lines())
        line.label->setText(LabelOf(line.id));
    m_ui->memoLabel->setText(LabelOf(DataFieldId::Memo1));
}

void CPicInfoData::ChangeNames()
{
    auto* page = new CAlbumFieldsPage(m_names);
    PropertySheet sheet(page->windowTitle(), kDataPageTopic, this);
    sheet.AddPage(page);
    sheet.exec();
    m_namesChanged |= page->NamesChanged() || page->DefaultsChanged();
    ShowLabels();
}

void BindText(QLineEdit& edit, QString& text, int limit)
{
    SetLimitedText(edit, text, limit);
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&text](const QString& typed) { text = typed; });
}

} // namespace tessaly
