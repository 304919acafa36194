#include "shared/dialogs/load/pic_load_options.h"

#include "resources/strings/album_operations.h"
#include "resources/strings/database.h"
#include "resources/strings/fields.h"
#include "shared/dialogs/album/album_properties.h"
#include "shared/dialogs/sheet/property_sheet.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_load_options_dialog.h"

#include <QPushButton>

namespace tessaly {
namespace {

constexpr HelpTopic kLoadOptionsTopic{17893};

class CDlgLoadOptions : public QDialog {
public:
    CDlgLoadOptions(const CPicLoadOptions& options, const CAlbumTarget& target, QWidget* parent)
        : QDialog(parent), m_target(target)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kLoadOptionsTopic);
        m_ui.buttons->button(QDialogButtonBox::Ok)->setText(LoadString(ids::LoadPicturesButton));
        m_ui.storePictures->setChecked(!options.keepAsFiles);
        m_ui.storeThumbnails->setChecked(options.storeThumbnails);
        m_ui.preview->setChecked(options.preview);
        m_ui.preview->setVisible(options.offersPreview);

        target.FillCombo(*m_ui.albums, target.currentName);
        SetAlbumNameEdit(*m_ui.newName, target.newName);
        m_ui.newAlbum->setChecked(target.mayChoose && target.isNew);
        m_ui.albumGroup->setEnabled(target.mayChoose);
        connect(m_ui.newAlbum, &QRadioButton::toggled, this, &CDlgLoadOptions::EnableControls);
        EnableControls();
    }

    void accept() override
    {
        const QString name = AlbumName();
        if (name.isEmpty()) {
            ReportMessage(ids::EnterAlbumName);
        } else if (IsNew() && m_target.albumNames.contains(name, Qt::CaseInsensitive)) {
            ReportMessageString(ids::AlbumNameInUse, name);
        } else {
            QDialog::accept();
            return;
        }
        m_ui.newName->selectAll();
        (IsNew() ? static_cast<QWidget*>(m_ui.newName) : m_ui.albums)->setFocus();
    }

    void TakeAnswers(CPicLoadOptions& options, CAlbumTarget& target) const
    {
        options.keepAsFiles = !m_ui.storePictures->isChecked();
        options.storeThumbnails = m_ui.storeThumbnails->isChecked();
        options.preview = options.offersPreview && m_ui.preview->isChecked();
        target.isNew = IsNew();
        target.chosenName = AlbumName();
    }

private:
    bool IsNew() const { return m_ui.newAlbum->isChecked(); }
    QString AlbumName() const { return IsNew() ? m_ui.newName->text() : m_ui.albums->currentText(); }

    void EnableControls()
    {
        m_ui.newName->setEnabled(IsNew());
        m_ui.albums->setEnabled(!IsNew());
    }

    Ui::LoadOptionsDialog m_ui;
    const CAlbumTarget& m_target;
};

} // namespace

bool CPicLoadOptions::DoLoadPicturesDialog(CAlbumTarget& target, QWidget* parent)
{
    CDlgLoadOptions dialog(*this, target, parent ? parent : DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.TakeAnswers(*this, target);
    return true;
}

} // namespace tessaly
