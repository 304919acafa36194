#include "shared/support/random.h"

#include <QRandomGenerator>

namespace tessaly {

int Random15()
{
    return QRandomGenerator::global()->bounded(kRandomValues);
}

} // namespace tessaly
