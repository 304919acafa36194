#include "idleshow/app/settings_dialog.h"

#include "idleshow/app/saver_settings.h"
#include "resources/strings/screen_saver.h"
#include "shared/database/field_names.h"
#include "shared/database/keys.h"
#include "shared/database/reporting.h"
#include "shared/dialogs/database/select_database.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/recent_libraries.h"
#include "shared/support/resource_library.h"
#include "ui_saver_settings_dialog.h"

#include <QStandardPaths>

namespace tessaly {

SaverSettingsDialog::SaverSettingsDialog()
    : m_ui(std::make_unique<Ui::SaverSettingsForm>()), m_recent(GetRecentLibraryList())
{
    m_ui->setupUi(this);
    const SaverSettings settings = SaverSettings::Load();
    if (const auto path = settings.FindDatabase()) {
        ShowDatabasePath(*path);
        OpenDatabase(*path);
    }

    const int album = m_ui->album->findData(settings.albumId);
    m_ui->album->setCurrentIndex(std::max(album, 0));
    (!settings.fromDatabase ? m_ui->fromFolder
     : album >= 0           ? m_ui->oneAlbum
                            : m_ui->allAlbums)
        ->setChecked(true);
    (settings.random ? m_ui->random : m_ui->sequential)->setChecked(true);
    m_ui->folder->setText(settings.directory);
    m_ui->folder->setPlaceholderText(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    m_ui->seconds->setValue(static_cast<int>(settings.interval / std::chrono::seconds(1)));
    m_ui->showName->setChecked(settings.showName);
    m_ui->showNotes->setChecked(settings.showNotes);
    OfferSources();

    for (QRadioButton* source : {m_ui->allAlbums, m_ui->oneAlbum, m_ui->fromFolder})
        connect(source, &QRadioButton::clicked, this, &SaverSettingsDialog::FollowSource);
    connect(m_ui->album, &QComboBox::activated, this, &SaverSettingsDialog::FollowSource);
    connect(m_ui->browse, &QPushButton::clicked, this, &SaverSettingsDialog::BrowseForFolder);
    connect(m_ui->select, &QPushButton::clicked, this, &SaverSettingsDialog::SelectDatabase);
}

SaverSettingsDialog::~SaverSettingsDialog() = default;

void SaverSettingsDialog::accept()
{
    const SaverSettings settings{.fromDatabase = !m_ui->fromFolder->isChecked(),
                                 .albumId = ChosenAlbumId(),
                                 .directory = m_ui->folder->text(),
                                 .random = m_ui->random->isChecked(),
                                 .interval = std::chrono::seconds(m_ui->seconds->value()),
                                 .showName = m_ui->showName->isChecked(),
                                 .showNotes = m_ui->showNotes->isChecked(),
                                 .currentDatabase = m_ui->database->text()};
    if (settings.Save())
        QDialog::accept();
    else
        ReportMessage(ids::SaverSettingsNotSaved);
}

bool SaverSettingsDialog::OpenDatabase(const QString& path)
{
    auto database = Reported([&] { return OpenDaoDatabase(path, sql::Access::ReadOnly); });
    if (!database)
        return false;
    const auto albums = QueryAll(
        *database, [](const sql::Rows& row) { return std::pair(row.Text(0), row.Text(1)); },
        "SELECT ALBUMID, ALBUMNAME FROM KV_ALBUMS WHERE ALBUMID <> ? ORDER BY rowid",
        kDeletedPicturesAlbumId);
    if (!albums)
        return false;

    m_database = std::move(database);
    m_ui->album->clear();
    for (const auto& [id, name] : *albums)
        m_ui->album->addItem(name, id);
    return true;
}

void SaverSettingsDialog::ShowDatabasePath(const QString& path)
{
    m_ui->database->setText(path);
    m_recent.removeAll(path);
    m_recent.prepend(path);
}

void SaverSettingsDialog::OfferSources()
{
    const bool hasAlbums = m_ui->album->count() > 0;
    m_ui->allAlbums->setEnabled(hasAlbums);
    m_ui->oneAlbum->setEnabled(hasAlbums);
    if (!hasAlbums)
        m_ui->fromFolder->setChecked(true);
    FollowSource();
}

void SaverSettingsDialog::FollowSource()
{
    const bool fromFolder = m_ui->fromFolder->isChecked();
    m_ui->album->setEnabled(m_ui->oneAlbum->isChecked());
    m_ui->folder->setEnabled(fromFolder);
    m_ui->browse->setEnabled(fromFolder);
    m_ui->showNotes->setEnabled(!fromFolder);
    if (fromFolder) {
        m_ui->showNotes->setChecked(false);
    } else if (CFieldNameMap names; names.Load(*m_database, ChosenAlbumId())) {
        const QString field = names.GetFieldName(DataFieldId::Description).replace("&", "&&");
        m_ui->showNotes->setText(FormatString(ids::SaverDisplayField, {field}));
    }
}

void SaverSettingsDialog::BrowseForFolder()
{
    const QString start =
        m_ui->folder->text().isEmpty() ? m_ui->folder->placeholderText() : m_ui->folder->text();
    if (const auto folder = AskFolder({.path = start, .parent = this})) {
        m_ui->folder->setText(*folder);
        m_ui->folder->setFocus();
    }
}

void SaverSettingsDialog::SelectDatabase()
{
    const QString current = m_ui->database->text();
    const auto path = DoSelectDatabaseDialog(m_recent, RemoveButton::Hidden, this);
    if (!path || *path == current || !OpenDatabase(*path))
        return;
    ShowDatabasePath(*path); // the list is the dialog's own: the library program's stays as it was
    OfferSources();
}

QString SaverSettingsDialog::ChosenAlbumId() const
{
    if (m_ui->allAlbums->isChecked())
        return {};
    // Albums are chosen by name; of two with one name, the first is meant.
    return m_ui->album->itemData(m_ui->album->findText(m_ui->album->currentText())).toString();
}

} // namespace tessaly
