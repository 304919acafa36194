#pragma once

// Everything that a test needs. Each test starts in an empty private home folder, in US English, with the
// resource library loaded, no pending message and widgets drawn off screen.

#include "tests/kit/dialogs.h"
#include "tests/kit/folders.h"
#include "tests/kit/printers.h"
#include "tests/kit/processes.h"

#include <gmock/gmock.h>
