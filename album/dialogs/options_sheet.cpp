#include "album/dialogs/options_sheet.h"

#include "album/document/album_doc.h"
#include "album/document/album_settings.h"
#include "resources/strings/album_dialogs.h"
#include "resources/strings/picture_dialogs.h"
#include "shared/dialogs/associate/associate_dialog.h"
#include "shared/dialogs/picture/factor_controls.h"
#include "shared/dialogs/sheet/property_sheet.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "shared/support/shared_settings.h"
#include "ui_options_fields_page.h"
#include "ui_options_general_page.h"
#include "ui_options_storage_page.h"

#include <map>

namespace tessaly {
namespace {

constexpr HelpTopic kOptionsTopic{17768};

class COptPageGeneral : public PropertyPage {
public:
    COptPageGeneral()
    {
        m_ui.setupUi(this);
        m_ui.animation->setChecked(GetScrollAnimation());
        m_ui.otherApplication->setChecked(GetOpenWithOtherApp());
        connect(m_ui.customize, &QPushButton::clicked, this, [this] { CDlgAssociate(this).exec(); });
    }

    void Save() const
    {
        SetScrollAnimation(m_ui.animation->isChecked());
        SetOpenWithOtherApp(m_ui.otherApplication->isChecked());
    }

private:
    Ui::OptionsGeneralPage m_ui;
};

class COptPageFields : public PropertyPage {
public:
    COptPageFields(ViewSize shownView, CFieldNameMap names) : m_names(std::move(names))
    {
        m_ui.setupUi(this);
        for (const StringId name : {ids::SmallViewName, ids::MediumViewName, ids::LargeViewName})
            m_ui.viewSize->addItem(LoadString(name));
        m_ui.viewSize->setCurrentIndex(static_cast<int>(shownView));
        ShowList();

        connect(m_ui.viewSize, &QComboBox::currentIndexChanged, this, &COptPageFields::ShowList);
        connect(m_ui.editor, &FieldListEditor::Changed, this,
                [this] { m_edited[ShownView()] = m_ui.editor->List(); });
        connect(m_ui.resetFields, &QPushButton::clicked, this, [this] {
            m_edited[ShownView()] = DefaultViewFields(ShownView());
            ShowList();
        });
    }

    /// False when no list was edited.
    bool Save() const
    {
        for (const auto& [size, fields] : m_edited)
            SaveViewFields(size, fields);
        return !m_edited.empty();
    }

private:
    ViewSize ShownView() const { return static_cast<ViewSize>(m_ui.viewSize->currentIndex()); }

    void ShowList()
    {
        const ViewSize size = ShownView();
        m_ui.editor->Edit(m_edited.contains(size) ? m_edited.at(size) : LoadViewFields(size), m_names);
    }

    Ui::OptionsFieldsPage m_ui;
    CFieldNameMap m_names;
    std::map<ViewSize, CFieldList> m_edited;
};

class COptPageStorage : public PropertyPage {
public:
    COptPageStorage()
    {
        m_ui.setupUi(this);
        m_ui.keep->setChecked(!GetDBCompress());
        LinkFactorControls(*m_ui.general, *m_ui.generalSlider, GetJPEGQGeneral());
        LinkFactorControls(*m_ui.thumbnails, *m_ui.thumbnailsSlider, GetJPEGQThumbs());
        connect(m_ui.resetStorage, &QPushButton::clicked, this, [this] {
            m_ui.compress->setChecked(true);
            m_ui.generalSlider->setValue(kDefaultGeneralFactor);
            m_ui.thumbnailsSlider->setValue(kDefaultThumbnailFactor);
        });
    }

    bool CanLeave() override
    {
        if (m_ui.general->text().toInt() >= m_ui.generalSlider->minimum())
            return true;
        ReportMessage(ids::FactorOutOfRange);
        m_ui.general->setFocus();
        return false;
    }

    void Save() const
    {
        SetDBCompress(m_ui.compress->isChecked());
        SetJPEGQGeneral(m_ui.generalSlider->value());
        SetJPEGQThumbs(m_ui.thumbnailsSlider->value());
    }

private:
    Ui::OptionsStoragePage m_ui;
};

class COptionSheet : public PropertySheet {
public:
    COptionSheet(ViewSize shownView, const CFieldNameMap& names, QWidget* parent)
        : PropertySheet(LoadString(ids::OptionsTitle), kOptionsTopic, parent), general(new COptPageGeneral),
          fields(new COptPageFields(shownView, names)), storage(new COptPageStorage)
    {
        AddPage(general);
        AddPage(fields);
        AddPage(storage);
        RememberPage("OptionsPage");
    }

    COptPageGeneral* const general;
    COptPageFields* const fields;
    COptPageStorage* const storage;
};

} // namespace

void DoOptions(CAlbumDoc& doc, ViewSize shownView, QWidget* parent)
{
    COptionSheet sheet(shownView, doc.FieldNames(), parent ? parent : DialogOwner());
    if (sheet.exec() != QDialog::Accepted)
        return;

    sheet.general->Save();
    if (sheet.fields->Save()) {
        emit doc.ShownFieldsChanged();
        doc.NotifyController(LibraryNotification::Relay, {}, {},
                             static_cast<int>(AlbumNotification::ShownFieldsChanged));
    }
    sheet.storage->Save();
}

} // namespace tessaly
