#include "printing/layout/editor/layout_editor.h"

#include "printing/layout/editor/layout_view.h"
#include "printing/layout/layout_template.h"
#include "printing/layout/placement.h"
#include "resources/strings/retouch.h"
#include "shared/support/art.h"
#include "shared/support/file_names.h"
#include "shared/support/help.h"
#include "shared/support/measurements.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_layout_editor.h"

#include <QDir>

namespace tessaly {
namespace {

constexpr HelpTopic kEditorTopic{221};
constexpr PageFractions kNewTextRect{.left = 0, .right = 0.5, .top = 0, .bottom = 0.1};

/// The editor's window: the panel of tools beside the view.
class CCPFrame : public QDialog {
public:
    CCPFrame(CCPDoc& document, QWidget* owner);

    /// Every way of closing comes here.
    void reject() override;

private:
    struct Field {
        Measure measure;
        QLineEdit* edit;
    };

    std::array<Field, 4> Fields() const;
    void RefreshPanel();
    void ApplyField(const Field& field);
    void Center(Qt::Orientation direction);
    void AddDataField();
    bool SaveModified();

    Ui::LayoutEditor m_form;
    CCPDoc& m_document;
    CCPView* m_view;
};

CCPFrame::CCPFrame(CCPDoc& document, QWidget* owner)
    : QDialog(owner), m_document(document), m_view(new CCPView(document, this))
{
    m_form.setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowIcon(Icon("page_layout"));
    ConnectHelp(*this, kEditorTopic);
    m_view->setObjectName("view");
    m_form.viewArea->layout()->addWidget(m_view);
    m_form.centerAcross->setIcon(Icon("center_across"));
    m_form.centerDown->setIcon(Icon("center_down"));
    m_form.addField->setEnabled(document.Job().FieldNameMap());

    for (const Field& field : Fields())
        connect(field.edit, &QLineEdit::editingFinished, this, [this, field] { ApplyField(field); });
    const auto onClick = [this](QAbstractButton* button, auto action) {
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            // A shortcut leaves the focus in a field that may not have been applied yet.
            m_view->setFocus();
            action();
        });
    };
    onClick(m_form.centerAcross, [this] { Center(Qt::Horizontal); });
    onClick(m_form.centerDown, [this] { Center(Qt::Vertical); });
    onClick(m_form.addText, [this] { m_view->AddObject({kNewTextRect, CCPStaticTextObj{}}); });
    onClick(m_form.addField, [this] { AddDataField(); });
    onClick(m_form.change, [this] { m_view->EditSelection(); });
    onClick(m_form.remove, [this] { m_view->DeleteSelection(); });
    onClick(m_form.done, [this] { reject(); });
    onClick(m_form.help, [] { ShowHelp(kEditorTopic); });
    connect(m_view, &CCPView::SelectionChanged, this, &CCPFrame::RefreshPanel);
    RefreshPanel();
}

std::array<CCPFrame::Field, 4> CCPFrame::Fields() const
{
    return {{{Measure::Top, m_form.top},
             {Measure::Left, m_form.left},
             {Measure::Width, m_form.width},
             {Measure::Height, m_form.height}}};
}

void CCPFrame::RefreshPanel()
{
    const CCPLayoutObj* selection = m_view->Selection();
    for (const auto& [measure, edit] : Fields()) {
        const int twips = GetMeasure(m_view->SelectedRect(), measure, m_document.Page());
        if (const QString text = selection ? FormatMeasurement(twips) : QString(); text != edit->text())
            edit->setText(text);
    }
    for (QGroupBox* group : {m_form.positionGroup, m_form.centerGroup, m_form.sizeGroup})
        group->setEnabled(selection);
    for (QPushButton* button : {m_form.change, m_form.remove})
        button->setEnabled(selection && !selection->IsPictureObject());
}

void CCPFrame::ApplyField(const Field& field)
{
    // The text is rounded: only what the user typed may move the object.
    if (!field.edit->isModified())
        return;
    field.edit->setModified(false);
    const bool isSize = field.measure == Measure::Width || field.measure == Measure::Height;
    const auto twips = ParseMeasurement(field.edit->text(), Lengths::Any);
    if (twips && (!isSize || *twips > 0))
        m_view->SetObjectRect(WithMeasure(m_view->SelectedRect(), field.measure, *twips, m_document.Page()));
    else
        RefreshPanel();
}

void CCPFrame::Center(Qt::Orientation direction)
{
    m_view->SetObjectRect(Centered(m_view->SelectedRect(), direction, m_document.Page()));
}

void CCPFrame::AddDataField()
{
    const CFieldNameMap& names = *m_document.Job().FieldNameMap();
    if (const auto field = SelectDataField(names, {}, this)) {
        CCPDBTextObj text;
        text.text = names.GetFieldName(*field);
        text.field = *field;
        m_view->AddObject({kNewTextRect, text});
    }
}

/// False when the editor is to stay open.
bool CCPFrame::SaveModified()
{
    if (!m_document.IsModified())
        return true;
    QString path = m_document.Path();
    const QString name = path.isEmpty() ? GetLayoutTemplate().DefaultTitle() : QFileInfo(path).fileName();
    const auto answer = Ask({.text = FormatString(ids::SaveChangesTo, {ShownPath(name)}),
                             .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    if (answer != QMessageBox::Yes)
        return answer == QMessageBox::No;

    if (!QFileInfo(path).isWritable()) {
        FileDialogOptions options = LayoutFileDialogOptions(this);
        options.path =
            QDir(options.path).filePath(path.isEmpty() ? name + '.' + options.defaultExtension : name);
        path = AskSaveFileName(options).value_or(QString());
    }
    return !path.isEmpty() && m_document.Save(path);
}

void CCPFrame::reject()
{
    for (const Field& field : Fields())
        ApplyField(field);
    if (SaveModified())
        QDialog::reject();
}

} // namespace

void RunLayoutEditor(CCPDoc& document, QWidget* owner)
{
    CCPFrame(document, owner).exec();
}

FileDialogOptions LayoutFileDialogOptions(QWidget* parent)
{
    const CLayoutTemplate& layoutTemplate = GetLayoutTemplate();
    return {.filter = layoutTemplate.Filter(),
            .path = GetMediaLibrariesFolder().value_or(QString()),
            .defaultExtension = layoutTemplate.Extension(),
            .parent = parent};
}

} // namespace tessaly
