// A picture's sound: attaching it, and playing it from the menu or from its button in a view.

#include "album/app/features/features.h"
#include "album/dialogs/attach_sound_dialog.h"
#include "resources/menus/album.h"
#include "shared/sound/media_window.h"

namespace tessaly {
namespace {

/// Knows whose sound is playing, across changes of the view.
class PlayingPicture : public QObject {
public:
    explicit PlayingPicture(CMainFrame& frame) : QObject(&frame), m_doc(frame.Document())
    {
        const CMediaWnd* player = &CMediaWnd::Of(SoundType::Picture);
        connect(player, &CMediaWnd::Finished, this, [this] { Set({}); });
        connect(player, &CMediaWnd::Interrupted, this, [this] { Set({}); });
        connect(&frame, &CMainFrame::Closed, this, [] { StopSound(SoundType::Picture); });
        connect(&frame, &CMainFrame::ViewCreated, this, [this](CAlbumBaseView* view) {
            m_view = view;
            view->SetPlayingPicture(m_picId);
            connect(view, &CAlbumBaseView::PlaySoundRequested, this, &PlayingPicture::Toggle);
        });
    }

    void Toggle(const QString& picId)
    {
        if (picId == m_picId)
            StopSound(SoundType::Picture);
        else if (PlayPictureSound(m_doc, picId))
            Set(picId);
    }

private:
    void Set(const QString& picId)
    {
        m_picId = picId;
        if (m_view)
            m_view->SetPlayingPicture(picId);
    }

    CAlbumDoc& m_doc;
    QPointer<CAlbumBaseView> m_view;
    QString m_picId;
};

bool CurrentPictureHasSound(CAlbumDoc& doc)
{
    // Asked whenever the commands are brought up to date, which must not wait for another program's lock.
    const QString& picId = doc.Selection().GetCurrent();
    return !picId.isEmpty() && !doc.PeekPicInfo(picId).info.value_or(CPicInfo()).audioFile.isEmpty();
}

} // namespace

void BindSoundCommands(CMainFrame& frame)
{
    CAlbumDoc& doc = frame.Document();
    auto* playing = new PlayingPicture(frame);
    const auto attach = [&] {
        if (doc.CheckWritable())
            DoAttachSoundDialog(doc, doc.Selection().GetCommandItem(), &frame);
    };
    frame.Commands().Bind(menus::album::AttachSound, attach, Both(WhenSelected(doc), WhenOrdinaryAlbum(doc)));
    frame.Commands().Bind(menus::album::PlaySound,
                          {.run = [&doc, playing] { playing->Toggle(doc.Selection().GetCurrent()); },
                           .enabled = [&doc] { return CurrentPictureHasSound(doc); }});
}

} // namespace tessaly
