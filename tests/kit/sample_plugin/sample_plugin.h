#pragma once

#include <QString>

namespace tessaly::testkit {

/// Registers the class of the plug-in in module/, which says what it does, and answers its class id.
QString RegisterSamplePlugIn();

} // namespace tessaly::testkit
