#pragma once

#include "printing/pages/pages.h"

namespace tessaly {

/// Prints the job's range of the pages under the printing dialog. The printer gets nothing unless all of it
/// has been drawn. False when the user stops it, and, with a message queued, when there is nothing to print
/// or it fails.
bool PrintPages(const CPrintJob& job, Pages& pages, const PrintSource& source, const QString& title,
                QWidget* owner);

} // namespace tessaly
