#pragma once

#include "shared/database/field_names.h"
#include "shared/dialogs/sheet/property_sheet.h"

namespace Ui {
class AlbumFieldsPage;
}

namespace tessaly {

/// The page on which an album's data fields are renamed. Every change is written at once.
class CAlbumFieldsPage : public PropertyPage {
public:
    explicit CAlbumFieldsPage(CFieldNameMap& names);
    ~CAlbumFieldsPage() override;

    bool NamesChanged() const { return m_namesChanged; }
    bool DefaultsChanged() const { return m_defaultsChanged; }

private:
    void FillList();
    void ChangeName();
    void UseDefaults();
    void ChangeDefaults();

    std::unique_ptr<Ui::AlbumFieldsPage> m_ui;
    CFieldNameMap& m_names;
    bool m_namesChanged = false;
    bool m_defaultsChanged = false;
};

} // namespace tessaly
