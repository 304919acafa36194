#pragma once

#include "printing/pages/page.h"
#include "printing/pages/print_source.h"

#include <deque>
#include <future>

namespace tessaly {

/// Decodes the pictures of pages on the thread pool: each once, in order, and only a few at a time. For the
/// main thread. Work that is running when it is destroyed finishes unheard.
class ImageLoader {
public:
    ImageLoader(const PrintSource& source, double deviceScale) : m_source(source), m_scale(deviceScale) {}

    /// Pages are added in their order.
    void Add(const Page& page);
    /// Drops the pictures that only pages before this one show.
    void ForgetBefore(const Page& page);

    /// Starts work and gathers what is ready, waiting this long at most. True when an image has come.
    /// May ask the user for the disk of a linked picture.
    bool Advance(std::chrono::milliseconds patience);
    bool HasAllOf(const Page& page) const;
    const PageImages& Images() const { return m_images; }

private:
    struct Job {
        int index = 0;
        QSize room;
        std::future<PrintImage> image;
    };

    void StartJobs();

    const PrintSource& m_source;
    double m_scale;
    int m_lastAdded = -1;
    std::deque<Job> m_waiting;
    std::deque<Job> m_running;
    PageImages m_images;
};

} // namespace tessaly
