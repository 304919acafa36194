#pragma once

namespace tessaly::viewer {

/// The viewers' window icon: a framed landscape in the suite's colours, drawn here rather than shipped.
void UseWindowIcon();

} // namespace tessaly::viewer
