#include "printing/pages/image_loader.h"

#include "shared/drives/drives.h"
#include "shared/drives/locate.h"

#include <QThreadPool>

namespace tessaly {
namespace {

bool IsAtHand(const LinkedFile& link)
{
    return FindPictureFile(link) || FileExistsOnVolume(link.path, link.serial) == FilePresence::Exists;
}

} // namespace

void ImageLoader::Add(const Page& page)
{
    for (const auto [index, room] : page.Rooms().asKeyValueRange()) {
        if (index > m_lastAdded)
            m_waiting.push_back({m_lastAdded = index, room, {}});
    }
}

void ImageLoader::ForgetBefore(const Page& page)
{
    if (!page.Rooms().isEmpty())
        m_images.removeIf(
            [first = page.Rooms().firstKey()](PageImages::iterator image) { return image.key() < first; });
}

bool ImageLoader::HasAllOf(const Page& page) const
{
    return page.Rooms().isEmpty() || m_images.contains(page.Rooms().lastKey());
}

bool ImageLoader::Advance(std::chrono::milliseconds patience)
{
    bool hasCome = false;
    StartJobs();
    while (!m_running.empty() && m_running.front().image.wait_for(patience) == std::future_status::ready) {
        Job job = std::move(m_running.front());
        m_running.pop_front();
        m_images.insert(job.index, job.image.get());
        hasCome = true;
        patience = {};
    }
    StartJobs();
    return hasCome;
}

void ImageLoader::StartJobs()
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    while (!m_waiting.empty() && std::ssize(m_running) <= pool.maxThreadCount()) {
        CPicture picture = m_source.LoadPicture(m_waiting.front().index);
        if (const auto link = picture.GetLinkedFile(); link && !IsAtHand(*link)) {
            // The user may take out the disk that the running jobs read from.
            if (!m_running.empty())
                return;
            LocatePictureFile(*link, AskUser::Yes); // the drive map passes the answer on to the job
        }
        Job& job = m_running.emplace_back(std::move(m_waiting.front()));
        m_waiting.pop_front();
        const auto image = std::make_shared<std::promise<PrintImage>>();
        job.image = image->get_future();
        pool.start([image, picture = std::move(picture), room = job.room, scale = m_scale] {
            try {
                image->set_value(PrepareImage(picture, room, scale));
            } catch (const std::exception&) {
                image->set_value({}); // like any picture that can't be loaded, it leaves its cell empty
            }
        });
    }
}

} // namespace tessaly
