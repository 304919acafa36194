// Stands in for the camera program. Its cameras are on port 2 and hold the files of the home folder "camera";
// it dies on coming to one named "fatal". It notes each closed session in "camera.log". With a file
// "nameless" in the home folder it doesn't tell the pictures' names, as a camera program need not.

#include "interfaces/camera.h"

#include <QCoreApplication>
#include <QDir>

namespace tessaly {
namespace {

class Camera : public automation::CameraServer {
public:
    bool IsAlive() override { return true; }
    QString GetCameraName(short camera) override
    {
        return QStringList{"Pocket", "Point & Shoot"}.value(camera);
    }
    int CreateSession(short port, short camera) override { return port == 2 ? camera : -1; }
    Result OpenSession(int) override { return S_OK; }
    QString GetDeviceName(int session) override { return GetCameraName(static_cast<short>(session)); }
    int GetPictureCount(int) override { return static_cast<int>(Files().size()); }
    double GetPictureDate(int, int picture) override { return 36526.5 + picture; }
    QString GetPictureName(int, int picture) override
    {
        if (QFile::exists(QDir::home().filePath("nameless")))
            throw Error({}, E_NOTIMPL); // what the bus answers for a member that isn't there
        return Files().value(picture).fileName();
    }

    Result SavePicture(int, int picture, short, short, const QString& path) override
    {
        const QFileInfo file = Files().value(picture);
        if (file.fileName() == "fatal")
            std::_Exit(EXIT_FAILURE);
        return QFile::copy(file.filePath(), path) ? S_OK : E_FAIL;
    }

    Result CloseSession(int) override
    {
        QFile log(QDir::home().filePath("camera.log"));
        return log.open(QIODevice::Append) && log.write("closed\n") > 0 ? S_OK : E_FAIL;
    }

private:
    static QFileInfoList Files() { return QDir(QDir::home().filePath("camera")).entryInfoList(QDir::Files); }
};

} // namespace
} // namespace tessaly

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    tessaly::Camera camera;
    QObject::connect(&camera, &tessaly::Camera::ClientsLeft, &application, &QCoreApplication::quit);
    return camera.Register() ? application.exec() : EXIT_FAILURE;
}
