#pragma once

namespace tessaly::viewer {

/// The look both viewers share: the toolkit's calm scheme, the suite's greys and a readable font size.
void ApplyStyle();

} // namespace tessaly::viewer
