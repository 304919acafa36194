#include "plugins/diskhunt/dialogs.h"

#include "platform/volumes/volumes.h"
#include "plugins/diskhunt/disk_hunt_parms.h"
#include "plugins/diskhunt/strings.h"
#include "plugins/framework/plugin_wizard.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_card_dialog.h"
#include "ui_deleted_files_dialog.h"
#include "ui_find_folder_page.h"
#include "ui_find_storage_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kFindTopic{5004};
constexpr HelpTopic kCardTopic{5006};
constexpr HelpTopic kDeletedFilesTopic{5010};

class CFindWizPage2 : public CPlugInWizPage {
public:
    CFindWizPage2(const PITargetOffer& offer, const StorageOptions& options)
    {
        SetUpForm(m_ui);
        m_ui.storage->Fill(offer, options);
    }

    bool validatePage() override { return m_ui.storage->Validate(); }
    const StoragePanel& Storage() const { return *m_ui.storage; }

private:
    Ui::FindStoragePage m_ui;
};

class CFindWizPage1 : public CPlugInWizPage {
public:
    explicit CFindWizPage1(const CDiskHuntParms& parms)
    {
        SetUpForm(m_ui);
        ConnectBrowseButton(*m_ui.browse, *m_ui.folder);
        connect(m_ui.wildcard, &QRadioButton::toggled, m_ui.fileSpec, &QWidget::setEnabled);
        m_ui.folder->setText(parms.startDir);
        m_ui.subfolders->setChecked(parms.subdirs);
        m_ui.wildcard->setChecked(parms.wildcard);
        m_ui.fileSpec->setText(parms.fileSpec.isEmpty() ? "*" : parms.fileSpec);
        m_ui.synchronize->setChecked(parms.syncAlbum);
    }

    CDiskHuntParms Parms(const StorageOptions& storage) const
    {
        return {.startDir = TypedFolder(*m_ui.folder),
                .subdirs = m_ui.subfolders->isChecked(),
                .wildcard = m_ui.wildcard->isChecked(),
                .fileSpec = m_ui.fileSpec->text(),
                .syncAlbum = m_ui.synchronize->isChecked(),
                .storage = storage};
    }

private:
    Ui::FindFolderPage m_ui;
};

class CFindWizard : public CPlugInWizard {
public:
    using CPlugInWizard::CPlugInWizard;

    /// Starting from the first page accepts the album that the second proposes, so that is checked too.
    void done(int result) override
    {
        if (result == Accepted && nextId() >= 0 && !page(nextId())->validatePage())
            next();
        else
            CPlugInWizard::done(result);
    }
};

class CDlgLoadCard : public QDialog {
public:
    CDlgLoadCard(const QList<volumes::Volume>& cards, const PITargetOffer& offer, QWidget* owner)
        : QDialog(owner)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kCardTopic);
        m_ui.buttons->button(QDialogButtonBox::Ok)->setText(LoadString(plugin_ids::LoadPicturesButton));
        for (const volumes::Volume& card : cards)
            m_ui.cards->addItem(card.root + ' ' + card.label, card.root);
        m_ui.storage->Fill(offer, LoadCardStorage());
    }

    void accept() override
    {
        if (m_ui.storage->Validate())
            QDialog::accept();
    }

    QString CardRoot() const { return m_ui.cards->currentData().toString(); }
    const StoragePanel& Storage() const { return *m_ui.storage; }

private:
    Ui::CardDialog m_ui;
};

QList<volumes::Volume> ListCardDrives()
{
    QList<volumes::Volume> cards = volumes::MountedVolumes();
    cards.removeIf([](const volumes::Volume& volume) {
        return volume.type != volumes::DriveType::Removable && !volume.pcCard;
    });
    return cards;
}

} // namespace

Answer<PIConfiguration> RunFindWizard(const PITargetOffer& offer, QWidget* owner)
{
    const CDiskHuntParms last = CDiskHuntParms::Load();
    CFindWizard wizard(LoadString(plugin_ids::SearchForFiles), kFindTopic, owner);
    const auto& folderPage = wizard.AddPage<CFindWizPage1>(last);
    const StoragePanel& storage = wizard.AddPage<CFindWizPage2>(offer, last.storage).Storage();
    wizard.SetPicture("diskhunt/wizard");
    wizard.SetFinishText(LoadString(plugin_ids::StartSearch));
    if (!wizard.Run())
        return E_ABORT;

    const CDiskHuntParms parms = folderPage.Parms(storage.Options());
    parms.Save();
    return storage.Configuration(FormatString(plugin_ids::ResultsOfSearch, {parms.startDir}), parms.ToMap());
}

Answer<PIConfiguration> RunCardDialog(const PITargetOffer& offer, QWidget* owner)
{
    const QList<volumes::Volume> cards = ListCardDrives();
    if (cards.isEmpty()) {
        ReportMessage(plugin_ids::NoCard);
        return E_FAIL;
    }
    CDlgLoadCard dialog(cards, offer, owner ? owner : DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return E_ABORT;

    const CDiskHuntParms parms{
        .startDir = dialog.CardRoot(), .syncAlbum = false, .storage = dialog.Storage().Options()};
    SaveCardStorage(parms.storage);
    return dialog.Storage().Configuration(FormatString(plugin_ids::PicturesLoadedFrom, {parms.startDir}),
                                          parms.ToMap());
}

std::optional<IPlugInAlbum::Removal> AskAboutDeletedFiles(bool offerDeletedAlbum)
{
    QDialog dialog(DialogOwner());
    Ui::DeletedFilesDialog ui;
    ui.setupUi(&dialog);
    ConnectHelp(dialog, kDeletedFilesTopic);
    ui.movePictures->setEnabled(offerDeletedAlbum);
    if (dialog.exec() != QDialog::Accepted || ui.keepPictures->isChecked())
        return std::nullopt;
    return ui.movePictures->isChecked() ? IPlugInAlbum::Removal::ToDeletedAlbum
                                        : IPlugInAlbum::Removal::Final;
}

} // namespace tessaly
