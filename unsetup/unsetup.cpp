// What an uninstaller calls before and after its own work. Neither function uses its arguments.

#include "shared/associations/associations.h"

#include <cstdint>
#include <cstdio>

extern "C" {

Q_DECL_EXPORT int UninstInitialize(std::uint32_t, std::uint32_t, std::uint32_t)
{
    return 0;
}

/// Gives the editor's file types back. A failure ends that and is printed, but must not stop the removal.
Q_DECL_EXPORT int UninstUnInitialize(std::uint32_t, std::uint32_t, std::uint32_t)
{
    try {
        tessaly::AssociationChanges changes;
        for (const tessaly::PictureType& type : tessaly::PictureTypes())
            changes.Undo(type);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "The file associations of Tessaly Retouch could not be removed: %s\n",
                     failure.what());
    }
    return 0;
}
}
