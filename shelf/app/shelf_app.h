#pragma once

#include "interfaces/library.h"
#include "shared/automation/command_line.h"
#include "shelf/app/main_frame.h"
#include "shelf/document/filmstrip_positions.h"

namespace tessaly {

/// The library program: its document, its window, and the object that the albums call back.
class CShelfApp : public automation::LibraryServer {
    Q_OBJECT

public:
    CShelfApp();
    ~CShelfApp() override;

    /// Does what the command line says, to the program's end, and answers the exit code.
    int Run(const CAlbumCmdLine& commandLine);

    CShelfDoc& Document() { return m_doc; }
    CMainFrame& Frame() { return m_frame; }

    int NextFilmstripPos() override;
    Result Activate() override;
    Result Notify(short code, const QString& text1, const QString& text2, int value1, int value2) override;
    Result SearchAlbums(const QString& keywords, bool matchAll, const QString& albumName,
                        const QList<int>& fieldIds) override;
    Result SearchAlbumsByDate(double from, double to, const QString& albumName) override;
    Result RestoreArchive() override;
    Result LoadArchive(const QString& path) override;

private:
    bool StartForUser(const QString& databasePath, const QString& archivePath);
    bool StartForClient();
    void Quit();

    CShelfDoc m_doc;
    CMainFrame m_frame{m_doc};
    FilmstripPositions m_filmstrips;
    DeferredCalls m_deferred;
};

} // namespace tessaly
