#pragma once

#include "printing/core/print_job.h"

namespace tessaly {

/// Runs the printing wizard. True when it ended with Print: the job has then taken the settings and the
/// choice of preview. Another printer stays chosen even after Cancel.
bool RunWizard(CPrintJob& job, qsizetype selectedCount, QWidget* owner = nullptr);

} // namespace tessaly
