#pragma once

// The pages of the portable player's wizard. Each is filled from the settings when it is made and gives its
// answers back with TakeAnswers, which the wizard calls only after Finish. An entry that can't be taken
// leaves the settings' value as it was.

#include "plugins/framework/plugin_wizard.h"
#include "plugins/kitmaker/kit_wiz_entries.h"

#include <memory>
#include <optional>

namespace Ui {
class KitWizPageScope;
class KitWizPageContent;
class KitWizPageSize;
class KitWizPageQuality;
class KitWizPageThumbnails;
class KitWizPageShow;
class KitWizPageLink;
} // namespace Ui

namespace tessaly {

/// All the pictures or the selected ones.
class CKitWizPage1 : public CPlugInWizPage {
public:
    CKitWizPage1(const KitSettings& settings, std::optional<int> selectedCount);
    ~CKitWizPage1() override;
    void TakeAnswers(KitSettings& settings) const;

private:
    std::unique_ptr<Ui::KitWizPageScope> m_ui;
};

/// Pictures, thumbnails, sounds and music.
class CKitWizPage2 : public CPlugInWizPage {
public:
    explicit CKitWizPage2(const KitSettings& settings);
    ~CKitWizPage2() override;
    void TakeAnswers(KitSettings& settings) const;

    IncludeChoice Include() const;
    /// With thumbnails only, the pictures' size and quality are passed over. Back follows the pages shown.
    int nextId() const override;
    void SetThumbnailPage(int id) { m_thumbnailPage = id; }

private:
    void ShowInclude();
    void EnableMidi();
    void BrowseMidi();

    std::unique_ptr<Ui::KitWizPageContent> m_ui;
    int m_thumbnailPage = -1;
};

/// The box that pictures are reduced to.
class CKitWizPage3 : public CPlugInWizPage {
public:
    explicit CKitWizPage3(const KitSettings& settings);
    ~CKitWizPage3() override;
    bool validatePage() override;
    void TakeAnswers(KitSettings& settings) const;

private:
    PictureSize Size() const;
    void EnableSizes();

    std::unique_ptr<Ui::KitWizPageSize> m_ui;
};

/// How strongly pictures are compressed.
class CKitWizPage4 : public CPlugInWizPage {
public:
    CKitWizPage4(const KitSettings& settings, const CKitWizPage2& contentPage);
    ~CKitWizPage4() override;
    void TakeAnswers(KitSettings& settings) const;

    /// With pictures only, the thumbnails' size is passed over.
    int nextId() const override;
    void SetTextPage(int id) { m_textPage = id; }

private:
    std::unique_ptr<Ui::KitWizPageQuality> m_ui;
    const CKitWizPage2& m_contentPage;
    int m_textPage = -1;
};

/// The thumbnails' box.
class CKitWizPage5 : public CPlugInWizPage {
public:
    explicit CKitWizPage5(const KitSettings& settings);
    ~CKitWizPage5() override;
    void TakeAnswers(KitSettings& settings) const;

private:
    ThumbnailSize Size() const;
    void ShowSize();

    std::unique_ptr<Ui::KitWizPageThumbnails> m_ui;
};

/// Data fields, names and the slide show's pace.
class CKitWizPage6 : public CPlugInWizPage {
public:
    CKitWizPage6(const KitSettings& settings, IPlugInAlbum& album);
    ~CKitWizPage6() override;
    bool validatePage() override;
    void TakeAnswers(KitSettings& settings) const;

private:
    void ChooseFields();

    std::unique_ptr<Ui::KitWizPageShow> m_ui;
    IPlugInAlbum& m_album;
    std::vector<PIField> m_fields;
};

/// The link button and the size limit.
class CKitWizPage7 : public CPlugInWizPage {
public:
    explicit CKitWizPage7(const KitSettings& settings);
    ~CKitWizPage7() override;
    bool validatePage() override;
    void TakeAnswers(KitSettings& settings) const;

private:
    void EnableControls();
    void TestLink();

    std::unique_ptr<Ui::KitWizPageLink> m_ui;
    int m_basePlayerKB;
};

} // namespace tessaly
