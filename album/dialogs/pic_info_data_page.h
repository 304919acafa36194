#pragma once

#include "shared/database/field_names.h"
#include "shared/database/pic_info_set.h"
#include "shared/dialogs/sheet/property_sheet.h"

namespace Ui {
class PicInfoDataPage;
}

namespace tessaly {

/// For the description and the three data fields.
inline constexpr int kMaxFieldText = 255;

/// The page of a picture's own data fields. It edits `info` as the user types.
class CPicInfoData : public PropertyPage {
public:
    CPicInfoData(CPicInfo& info, CFieldNameMap& names, bool readOnly);
    ~CPicInfoData() override;

    /// Names are written at once, so this holds however the sheet was closed.
    bool NamesChanged() const { return m_namesChanged; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Line;

    std::array<Line, 4> Lines() const;
    QString LabelOf(DataFieldId id) const;
    void ShowLabels();
    void ChangeNames();

    std::unique_ptr<Ui::PicInfoDataPage> m_ui;
    CPicInfo& m_info;
    CFieldNameMap& m_names;
    bool m_namesChanged = false;
};

/// Shows `text` in the edit, and keeps it up to date with what is typed there.
void BindText(QLineEdit& edit, QString& text, int limit);

} // namespace tessaly
