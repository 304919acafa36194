#pragma once

namespace tessaly {

/// Without TZ the C library looks at /etc/localtime again for every local time that it works out, which costs
/// more than the conversion itself. Naming the file once spares that, and the program keeps the zone that it
/// started in. Call it before any thread starts.
void ReadTimeZoneOnce();

} // namespace tessaly
