#pragma once

// The pages of the web publishing wizard. Each is filled from the settings when it is made and gives its
// answers back with TakeAnswers, which the wizard calls only after Finish.

#include "plugins/framework/plugin_wizard.h"
#include "plugins/netpublish/custom_background_dialog.h"
#include "plugins/netpublish/web_publish_settings.h"

#include <memory>
#include <optional>

namespace Ui {
class WebWizPageSelect;
class WebWizPageTitle;
class WebWizPageLayout;
class WebWizPageStyle;
class WebWizPagePublish1;
class WebWizPagePublish2;
class WebWizPageFinish;
} // namespace Ui

namespace tessaly {

class CWebWizPageSelect : public CPlugInWizPage {
public:
    CWebWizPageSelect(const CWebPublishSettings& settings, std::optional<int> selectedCount);
    ~CWebWizPageSelect() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

private:
    std::unique_ptr<Ui::WebWizPageSelect> m_ui;
};

class CWebWizPageTitle : public CPlugInWizPage {
public:
    explicit CWebWizPageTitle(const CWebPublishSettings& settings);
    ~CWebWizPageTitle() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

private:
    std::unique_ptr<Ui::WebWizPageTitle> m_ui;
};

class CWebWizPageLayout : public CPlugInWizPage {
public:
    CWebWizPageLayout(const CWebPublishSettings& settings, IPlugInAlbum& album);
    ~CWebWizPageLayout() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

    WebLayout Layout() const;

private:
    void ShowLayout();
    void ChooseFields();

    std::unique_ptr<Ui::WebWizPageLayout> m_ui;
    IPlugInAlbum& m_album;
    std::vector<PIField> m_fields;
};

class CWebWizPageStyle : public CPlugInWizPage {
public:
    CWebWizPageStyle(const CWebPublishSettings& settings, const CWebWizPageLayout& layoutPage);
    ~CWebWizPageStyle() override;
    void OnSetActive() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

private:
    int Style() const;
    void ShowPreview();
    void EditCustomBackground();

    std::unique_ptr<Ui::WebWizPageStyle> m_ui;
    const CWebWizPageLayout& m_layoutPage;
    CustomBackground m_custom;
};

class CWebWizPagePublish1 : public CPlugInWizPage {
public:
    explicit CWebWizPagePublish1(const CWebPublishSettings& settings);
    ~CWebWizPagePublish1() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

    /// Without sending, the server's page is skipped both ways.
    int nextId() const override;
    void SetFinishPage(int id) { m_finishPage = id; }

private:
    std::unique_ptr<Ui::WebWizPagePublish1> m_ui;
    int m_finishPage = -1;
};

class CWebWizPagePublish2 : public CPlugInWizPage {
public:
    explicit CWebWizPagePublish2(const CWebPublishSettings& settings);
    ~CWebWizPagePublish2() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

private:
    std::unique_ptr<Ui::WebWizPagePublish2> m_ui;
};

class CWebWizPageFinish : public CPlugInWizPage {
public:
    explicit CWebWizPageFinish(const CWebPublishSettings& settings);
    ~CWebWizPageFinish() override;
    void TakeAnswers(CWebPublishSettings& settings) const;

private:
    std::unique_ptr<Ui::WebWizPageFinish> m_ui;
};

} // namespace tessaly
