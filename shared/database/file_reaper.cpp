#include "shared/database/file_reaper.h"

#include "shared/database/kv_pic_set.h"
#include "shared/drives/locate.h"

#include <QFile>

#include <map>
#include <sys/stat.h>

namespace tessaly {
namespace {

/// The same for every path that leads to one file.
using FileIdentity = std::pair<dev_t, ino_t>;

std::optional<FileIdentity> IdentityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileIdentity(status.st_dev, status.st_ino);
}

/// The file that the picture showed, as CPicture::FindLinkedFile finds it; empty when it is lost.
QString WhereIs(const LinkedFile& link)
{
    if (link.serial == kAnyVolume)
        return link.path;
    const LocatedFile located = LocatePictureFile(link, AskUser::Yes);
    return located ? located.file.path : QString();
}

} // namespace

void FileReaper::DeleteAfterCommit(const LinkedFile& link)
{
    m_database.AfterCommit([this, link] {
        m_doomed.push_back(link);
        Reap();
    });
}

void FileReaper::Reap()
{
    if (m_pauses > 0 || m_doomed.empty())
        return;

    std::multimap<FileIdentity, QString> files;
    for (const LinkedFile& link : std::exchange(m_doomed, {})) {
        const QString path = WhereIs(link);
        if (const auto identity = IdentityOf(path))
            files.emplace(*identity, path);
    }
    if (files.empty())
        return;

    const auto links = CKVPicSet(m_database).QueryLinks();
    if (!links)
        return;
    const auto spare = [&](const QString& path) {
        if (const auto identity = IdentityOf(path))
            files.erase(*identity);
    };
    for (const PictureLink& link : *links) {
        spare(link.file.path);
        if (const auto moved = FindPictureFile(link.file))
            spare(moved->path);
    }
    for (const auto& [identity, path] : files)
        QFile::remove(path);
}

FileReaper::Pause::Pause(FileReaper& reaper) : m_reaper(reaper)
{
    ++m_reaper.m_pauses;
}

FileReaper::Pause::~Pause()
{
    --m_reaper.m_pauses;
    m_reaper.m_database.AfterCommit([&reaper = m_reaper] { reaper.Reap(); });
}

} // namespace tessaly
