#include "album/devices/camera_driver.h"

#include "platform/automation/running_objects.h"
#include "shared/automation/servers.h"

namespace tessaly {

using automation::CameraProxy;

namespace {

constexpr short kMaxCameras = 25;

} // namespace

CameraProxy CCameraDriver::Connect()
{
    if (!IsAlive()) {
        const QStringList running = automation::RunningObjects(CameraProxy::kClassName);
        m_program = CameraProxy(running.isEmpty() ? StartServer(CameraProxy::kClassName) : running.first());
    }
    return m_program;
}

QStringList CCameraDriver::CameraNames()
{
    QStringList names;
    try {
        const CameraProxy program = Connect();
        for (short camera = 0; camera < kMaxCameras; ++camera) {
            const QString name = program.GetCameraName(camera);
            if (name.isEmpty())
                break;
            names << name;
        }
    } catch (const Error&) {
        // Most machines have no camera program.
    }
    return names;
}

bool CCameraDriver::IsAlive() const
{
    if (!m_program.IsAttached())
        return false;
    try {
        m_program.IsAlive();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace tessaly
