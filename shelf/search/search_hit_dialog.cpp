#include "shelf/search/search_hit_dialog.h"

#include "resources/strings/album_search.h"
#include "shared/support/art.h"
#include "shared/support/resource_library.h"
#include "ui_search_hit_dialog.h"

namespace tessaly {

HitAnswer AskNextSearchHit(const QString& albumName, const QString& pictureName, bool isLast)
{
    constexpr int kIconSize = 48;

    // Without a parent, or it would pull the library's window over the album.
    QDialog dialog(nullptr, Qt::WindowStaysOnTopHint);
    Ui::SearchHitDialog ui;
    ui.setupUi(&dialog);
    ui.icon->setPixmap(Icon("open_album").pixmap(kIconSize));
    ui.hit->setText(FormatString(ids::SearchHit, {pictureName, albumName}));
    if (isLast) {
        ui.findNext->setEnabled(false);
        ui.stop->setText(LoadString(ids::SearchDone));
        ui.stop->setDefault(true);
        ui.stop->setFocus();
    }

    HitAnswer answer = HitAnswer::Stop;
    const auto offer = [&](const QPushButton* button, HitAnswer meaning) {
        QObject::connect(button, &QPushButton::clicked, &dialog, [&answer, &dialog, meaning] {
            answer = meaning;
            dialog.accept();
        });
    };
    offer(ui.findNext, HitAnswer::FindNext);
    offer(ui.findAll, HitAnswer::FindAll);
    offer(ui.stop, HitAnswer::Stop);
    dialog.exec();
    return answer;
}

} // namespace tessaly
