#include "shelf/operations/new_album_dialog.h"

#include "resources/strings/shelves.h"
#include "shared/appearance/appearance.h"
#include "shared/dialogs/album/album_properties.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_new_album_dialog.h"

#include <QPushButton>

namespace tessaly {
namespace {

constexpr HelpTopic kNewAlbumTopic{130};

class NewAlbumDialog : public QDialog {
public:
    NewAlbumDialog(const CAlbumSet& albums, QWidget* parent) : QDialog(parent), m_albums(albums)
    {
        m_ui.setupUi(this);
        SetAlbumNameEdit(*m_ui.name, albums.MakeUniqueName().value_or(QString()));
        m_ui.name->selectAll();
        m_ui.description->setMaxLength(kMaxAlbumDescription);
        for (const Appearance& appearance : AllAppearances())
            m_ui.appearance->addItem(LoadString(appearance.name));
        m_ui.buttons->button(QDialogButtonBox::Ok)->setText(LoadString(ids::CreateAlbumButton));
        ConnectHelp(*this, kNewAlbumTopic);
    }

    CAlbumRecord Record() const
    {
        return {.name = m_ui.name->text(),
                .type = m_ui.appearance->currentIndex(),
                .description = InLines(m_ui.description->text())};
    }

    void accept() override
    {
        if (CheckAlbumName(*m_ui.name, m_albums))
            QDialog::accept();
    }

private:
    Ui::NewAlbumDialog m_ui;
    CAlbumSet m_albums;
};

} // namespace

std::optional<CAlbumRecord> AskForNewAlbum(const CAlbumSet& albums, QWidget* parent)
{
    NewAlbumDialog dialog(albums, parent);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Record()) : std::nullopt;
}

} // namespace tessaly
