#pragma once

// The work that the stress test interrupts, done by the suite's own documents and operations as the programs
// do it, but without their windows. Each answers whether it succeeded.

#include <QStringList>

namespace tessaly::stress {

/// import <library> <album> store|link <file>...
bool Import(const QStringList& arguments);
/// move <library> <from album> <to album> <picture>...: a copy to the target, committed, then the removal
/// from the source, as between two album windows.
bool Move(const QStringList& arguments);
/// sort <library> <album> <field> <order>
bool Sort(const QStringList& arguments);
/// saveback <library> <picture>: the editor flips the picture and saves it back into the library.
bool SaveBack(const QStringList& arguments);
/// restore <library> <archive>
bool Restore(const QStringList& arguments);
/// optimize <library>: what the mendery's Optimize does.
bool Optimize(const QStringList& arguments);
/// browse <library> <album>: another program at work on the same library, until it is ended. It reads
/// pictures, describes them, reorders the album and now and then adds a picture to it.
bool Browse(const QStringList& arguments);

} // namespace tessaly::stress
