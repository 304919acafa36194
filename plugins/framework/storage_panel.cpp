#include "plugins/framework/storage_panel.h"

#include "resources/strings/database.h"
#include "resources/strings/fields.h"
#include "shared/dialogs/wizard/wizard.h"
#include "shared/support/resource_library.h"
#include "ui_storage_panel.h"

namespace tessaly {

StoragePanel::StoragePanel(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<::Ui::StoragePanel>())
{
    m_ui->setupUi(this);
    connect(m_ui->newAlbum, &QRadioButton::toggled, m_ui->newName, &QWidget::setEnabled);
    connect(m_ui->newAlbum, &QRadioButton::toggled, m_ui->albums, &QWidget::setDisabled);
}

StoragePanel::~StoragePanel() = default;

void StoragePanel::Fill(const PITargetOffer& offer, const StorageOptions& options)
{
    m_allowChoice = offer.allowChoice;
    m_ui->albums->addItems(offer.allowChoice ? offer.albumNames : QStringList(offer.albumName));
    m_ui->albums->setCurrentIndex(std::max(0, m_ui->albums->findText(offer.albumName)));
    m_ui->newName->setText(offer.newAlbumName);
    m_ui->newAlbum->setChecked(offer.allowChoice && offer.toNewAlbum);
    m_ui->albumGroup->setEnabled(offer.allowChoice);
    m_ui->storePictures->setChecked(!options.storeFileRefs);
    m_ui->storeThumbnails->setChecked(options.storeThumbnails);
}

bool StoragePanel::Validate()
{
    if (!m_allowChoice)
        return true;
    QWidget& control = IsNew() ? static_cast<QWidget&>(*m_ui->newName) : *m_ui->albums;
    const QString name = AlbumName();
    if (name.isEmpty())
        return RefuseEntry(control, LoadString(ids::EnterAlbumName) + '.');
    if (IsNew() && m_ui->albums->findText(name, Qt::MatchFixedString) >= 0)
        return RefuseEntry(control, FormatString(ids::AlbumNameInUse, {name}));
    return true;
}

StorageOptions StoragePanel::Options() const
{
    return {.storeFileRefs = !m_ui->storePictures->isChecked(),
            .storeThumbnails = m_ui->storeThumbnails->isChecked()};
}

PIConfiguration StoragePanel::Configuration(const QString& description, const QVariantMap& parameters) const
{
    return {.toNewAlbum = IsNew(),
            .albumName = AlbumName(),
            .description = IsNew() ? description : QString(),
            .parameters = parameters};
}

bool StoragePanel::IsNew() const
{
    return m_ui->newAlbum->isChecked();
}

QString StoragePanel::AlbumName() const
{
    return IsNew() ? m_ui->newName->text() : m_ui->albums->currentText();
}

} // namespace tessaly
