#include "printing/layout/editor/text_dialog.h"

#include "shared/support/help.h"
#include "ui_layout_text.h"

namespace tessaly {
namespace {

constexpr HelpTopic kTextTopic{1038};

class CDlgText : public QDialog {
public:
    CDlgText(CCPTextObj& text, bool editable, const QString& shown, std::function<void()> changed,
             QWidget* parent)
        : QDialog(parent), m_text(text), m_changed(std::move(changed))
    {
        m_form.setupUi(this);
        ConnectHelp(*this, kTextTopic);
        m_form.text->setPlainText(editable ? text.text : shown);
        m_form.text->selectAll();
        m_form.text->setEnabled(editable);
        m_form.text->setFocus();
        connect(m_form.text, &QPlainTextEdit::textChanged, this, [this] {
            m_text.text = m_form.text->toPlainText();
            m_changed();
        });
        connect(m_form.chooseFont, &QPushButton::clicked, this, &CDlgText::ChooseFont);
    }

private:
    void ChooseFont()
    {
        if (const auto font = ChooseFontForPrinter(m_text.Font(), this)) {
            m_text.font.face = *font;
            m_text.usePrintFont = false;
            m_changed();
        }
    }

    Ui::LayoutText m_form;
    CCPTextObj& m_text;
    std::function<void()> m_changed;
};

} // namespace

bool EditTextObject(CCPLayoutObj& object, const QString& shown, const std::function<void()>& changed,
                    QWidget* parent)
{
    CCPTextObj* text = object.AsText();
    if (!text)
        return false;
    const CCPTextObj before = *text;
    CDlgText dialog(*text, std::holds_alternative<CCPStaticTextObj>(object.content), shown, changed, parent);
    if (dialog.exec() == QDialog::Accepted)
        return true;
    *text = before;
    changed();
    return false;
}

} // namespace tessaly
