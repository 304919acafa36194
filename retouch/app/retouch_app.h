#pragma once

#include "interfaces/picture.h"
#include "retouch/app/main_frame.h"
#include "shared/automation/command_line.h"
#include "shared/automation/deferred_calls.h"

namespace tessaly {

/// The editor program: one document, its window, and the object through which an album hands a picture over.
class CRetouchApp : public automation::PictureServer {
    Q_OBJECT

public:
    CRetouchApp();
    ~CRetouchApp() override;

    /// Does what the command line says, to the program's end, and answers the exit code.
    int Run(const CAlbumCmdLine& commandLine);

    CMainFrame& Frame() { return m_frame; }

    QString GetPicID() override;
    QString GetDatabase() override;
    void SetController(const QString& busName) override;
    void Close() override;
    Result Activate() override;
    Result LoadPicture(const QString& database, const QString& pictureId, bool readOnly) override;

signals:
    /// The window was closed, or was never shown and nobody is left to ask for it.
    void Finished();

private:
    void StartForUser(const QString& path);
    Result OpenPicture(const QString& database, const QString& pictureId, bool readOnly);

    CPicDoc m_doc;
    CMainFrame m_frame{m_doc};
    DeferredCalls m_deferred;
};

} // namespace tessaly
