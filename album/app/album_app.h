#pragma once

#include "album/app/album_requests.h"
#include "album/app/awaited_album_row.h"
#include "album/document/album_doc.h"
#include "interfaces/album.h"
#include "shared/automation/command_line.h"
#include "shared/automation/deferred_calls.h"

namespace tessaly {

class CMainFrame;

/// The album program: one document, its window once that is wanted, and the object that other programs drive.
class CAlbumApp : public automation::AlbumServer {
    Q_OBJECT

public:
    CAlbumApp();
    ~CAlbumApp() override;

    /// Does what the command line says, to the program's end, and answers the exit code.
    int Run(const CAlbumCmdLine& commandLine);

    CAlbumDoc& Document() { return m_doc; }
    AlbumRequests& Requests() { return m_requests; }
    /// Null until the window is first shown.
    CMainFrame* Frame() const { return m_frame.get(); }

    QString GetAlbumID() override;
    void SetController(const QString& busName) override;
    void Close() override;
    Result Activate() override;
    Result LoadAlbum(const QString& database, const QString& albumId, bool shrink) override;
    Result Notify(short code, const QString& text1, const QString& text2, int value1, int value2) override;
    Result LoadFromCamera(short port, short camera, bool asFiles, bool storeThumbnails,
                          bool preview) override;
    Result PrintAlbum() override;
    Result SelectPicture(const QString& pictureId) override;
    Result LoadFromTwain(const QString& source, bool asFiles, bool storeThumbnails) override;
    Result ShrinkWindow() override;
    Result LoadPictures(const QString& classId, const QVariantMap& parameters) override;

signals:
    /// The window was closed, or there is none and nobody is left to ask for one.
    void Finished();

private:
    CMainFrame& EnsureFrame();
    Result OpenAlbum(const QString& database, const QString& albumId, bool shrink);
    Result Reload();
    Result Defer(std::function<void()> change);
    Result PostLongWork(std::function<void()> raise);

    CAlbumDoc m_doc;
    AwaitedAlbumRow m_awaitedRow;
    AlbumRequests m_requests;
    DeferredCalls m_deferred{[this] { return m_doc.IsBusy(); }};
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace tessaly
