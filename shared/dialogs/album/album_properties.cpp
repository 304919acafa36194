#include "shared/dialogs/album/album_properties.h"

#include "resources/strings/database.h"
#include "resources/strings/fields.h"
#include "shared/appearance/appearance.h"
#include "shared/database/album_pic_set.h"
#include "shared/database/dates.h"
#include "shared/database/keys.h"
#include "shared/dialogs/album/album_fields_page.h"
#include "shared/support/locale_numbers.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_album_info_page.h"

#include <QPlainTextEdit>
#include <QtMath>

namespace tessaly {
namespace {

constexpr HelpTopic kAlbumPropertiesTopic{101};
/// Room for the Deleted Pictures album's own description: two sentences, each wrapped once.
constexpr int kDescriptionLines = 4;

/// As SetLimitedText, for a text of several lines.
void SetLimitedLines(QPlainTextEdit& edit, const QString& text, int limit)
{
    edit.setPlainText(text);
    edit.document()->setModified(false);
    const int margins = 2 * (edit.frameWidth() + qCeil(edit.document()->documentMargin()));
    // Half a line more, for the leading that the text layout adds.
    edit.setFixedHeight((2 * kDescriptionLines + 1) * edit.fontMetrics().lineSpacing() / 2 + margins);
    const auto longest = std::max(static_cast<qsizetype>(limit), text.size());
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit, [&edit, longest] {
        if (edit.toPlainText().size() <= longest)
            return;
        edit.setPlainText(edit.toPlainText().first(longest));
        edit.document()->setModified(true);
        edit.moveCursor(QTextCursor::End);
    });
}

class CAlbumInfoPage : public PropertyPage {
public:
    CAlbumInfoPage(const CAlbumRecord& album, const CAlbumSet& albums) : m_album(album), m_albums(albums)
    {
        m_ui.setupUi(this);
        SetAlbumNameEdit(*m_ui.name, album.name);
        SetLimitedLines(*m_ui.description, album.description, kMaxAlbumDescription);
        m_ui.pictureCount->setText(
            FormatIntLocale(CountAlbumPictures(albums.Database(), album.id).value_or(0)));
        m_ui.created->setText(FormatDateTime(album.created));
        FillAppearances();

        m_ui.readOnly->setChecked(album.readOnly);
        m_ui.readOnly->setEnabled(!IsDeletedPictures());
        connect(m_ui.readOnly, &QCheckBox::toggled, this, &CAlbumInfoPage::EnableControls);
        EnableControls();
    }

    bool CanLeave() override { return CheckAlbumName(*m_ui.name, m_albums, m_album.id); }

    CAlbumRecord Edited() const
    {
        CAlbumRecord album = m_album;
        album.name = m_ui.name->text();
        // The editor turns the stored line breaks into its own, so an unchanged text is taken as it was.
        if (m_ui.description->document()->isModified())
            album.description = InLines(m_ui.description->toPlainText());
        album.type = m_ui.appearance->currentData().toInt();
        album.readOnly = m_ui.readOnly->isChecked();
        return album;
    }

private:
    bool IsDeletedPictures() const { return m_album.id == kDeletedPicturesAlbumId; }

    void FillAppearances()
    {
        const auto offered = IsDeletedPictures() ? std::span(&AppearanceOf(AlbumType::DeletedPictures), 1)
                                                 : SelectableAppearances();
        for (const Appearance& appearance : offered)
            m_ui.appearance->addItem(LoadString(appearance.name), static_cast<int>(appearance.type));
        m_ui.appearance->setCurrentIndex(std::max(0, m_ui.appearance->findData(m_album.type)));
    }

    void EnableControls()
    {
        const bool editable = !IsDeletedPictures() && !m_ui.readOnly->isChecked();
        m_ui.name->setEnabled(editable);
        m_ui.description->setEnabled(editable);
        m_ui.appearance->setEnabled(editable);
    }

    Ui::AlbumInfoPage m_ui;
    CAlbumRecord m_album;
    CAlbumSet m_albums;
};

class CAlbumInfoSheet : public PropertySheet {
public:
    CAlbumInfoSheet(const CAlbumRecord& album, const CAlbumSet& albums, CFieldNameMap& names, QWidget* parent)
        : PropertySheet(LoadString(ids::AlbumPropertiesTitle), kAlbumPropertiesTopic, parent),
          info(new CAlbumInfoPage(album, albums)), fields(new CAlbumFieldsPage(names))
    {
        AddPage(info);
        AddPage(fields);
        RememberPage("AlbumInfoPage");
    }

    CAlbumInfoPage* const info;
    CAlbumFieldsPage* const fields;
};

} // namespace

AlbumEdits EditProperties(const CAlbumRecord& album, const CAlbumSet& albums, CFieldNameMap& names,
                          QWidget* parent)
{
    CAlbumInfoSheet sheet(album, albums, names, parent ? parent : DialogOwner());
    const bool changed = sheet.exec() == QDialog::Accepted && sheet.info->Edited() != album;
    return {.record = changed ? std::optional(sheet.info->Edited()) : std::nullopt,
            .namesChanged = sheet.fields->NamesChanged(),
            .defaultsChanged = sheet.fields->DefaultsChanged()};
}

void SetAlbumNameEdit(QLineEdit& edit, const QString& name)
{
    SetLimitedText(edit, OnOneLine(name), kMaxTypedAlbumName);
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&edit](const QString& text) {
        if (const QString line = OnOneLine(text); line != text) {
            const int cursor = edit.cursorPosition();
            edit.setText(line);
            edit.setCursorPosition(cursor);
        }
    });
}

bool CheckAlbumName(QLineEdit& edit, const CAlbumSet& albums, const QString& albumId)
{
    const QString name = edit.text();
    if (name.isEmpty()) {
        ReportMessage(ids::EnterAlbumName);
    } else if (const auto other = albums.QueryName(name); other && other->id != albumId) {
        ReportMessageString(ids::AlbumNameInUse, name);
    } else {
        return !other.failed;
    }
    edit.setFocus();
    edit.selectAll();
    return false;
}

} // namespace tessaly
