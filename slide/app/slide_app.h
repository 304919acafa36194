#pragma once

#include "interfaces/slide_show.h"
#include "shared/automation/command_line.h"
#include "shared/automation/deferred_calls.h"
#include "slide/app/main_frame.h"

namespace tessaly {

/// The slide show program, and the automation object through which the album and the library drive it.
class CSlideApp : public automation::SlideShowServer {
public:
    CSlideApp();
    ~CSlideApp() override;

    int Run(const CAlbumCmdLine& commandLine);

    QString GetAlbumID() override;
    QVariantMap GetProperties() override;
    void SetProperties(const QVariantMap& values) override;
    void Close() override;
    Result Activate() override;
    Result ShowAlbum(const QString& database, const QString& albumId, const QString& title) override;

private:
    CMainFrame m_frame;
    DeferredCalls m_deferred;
};

} // namespace tessaly
