#pragma once

#include "printing/core/print_job.h"
#include "printing/pages/page.h"
#include "printing/pages/print_source.h"

namespace tessaly {

/// Asked now and then during long work.
using GoOn = std::function<bool()>;

/// The pages of a job, numbered from 1 and laid out on demand, in any order.
class Pages {
public:
    virtual ~Pages() = default;

    /// Not known of a report until its last page has been laid out.
    virtual std::optional<int> Count() const = 0;
    /// Nothing for a number beyond the last page, and when the work was stopped.
    virtual std::optional<Page> Compose(int number, const GoOn& goOn) = 0;
};

enum class PageNumbers { Printed, Omitted };

/// What the pictures were chosen from.
struct Collection {
    QString title;
    int pictureCount = 1;
    PageNumbers pageNumbers = PageNumbers::Printed;
};

// The job has a page, and its layout has been set up. All arguments but `collection` must outlive the pages.

/// Also for photo paper.
std::unique_ptr<Pages> MakeGridPages(const CPrintJob& job, const PrintSource& source,
                                     const Collection& collection);
std::unique_ptr<Pages> MakeReportPages(const CPrintJob& job, const PrintSource& source,
                                       const Collection& collection);
std::unique_ptr<Pages> MakeCustomPages(const CPrintJob& job, const PrintSource& source,
                                       const CustomLayout& layout);

/// The numbers that the user asked for; there may be fewer pages.
struct PageRange {
    int first = 1;
    int last = std::numeric_limits<int>::max();

    static PageRange Of(const PrintSettings& settings)
    {
        return settings.allPages ? PageRange() : PageRange{settings.firstPage, settings.lastPage};
    }
};

} // namespace tessaly
