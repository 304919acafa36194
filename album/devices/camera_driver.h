#pragma once

#include "interfaces/camera.h"

namespace tessaly {

inline constexpr short kCameraPorts = 4;

/// The album's connection to the camera program.
class CCameraDriver {
public:
    /// The program that was used before, else one that runs, else a new one. Throws Error.
    automation::CameraProxy Connect();

    /// None when there is no camera program.
    QStringList CameraNames();

private:
    bool IsAlive() const;

    automation::CameraProxy m_program;
};

} // namespace tessaly
