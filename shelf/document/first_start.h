#pragma once

namespace tessaly {

/// For every interactive start, once the library is open. It does its work only the first time.
void OnFirstStart();

} // namespace tessaly
