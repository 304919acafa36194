// A plug-in of all three kinds. On an album it saves every picture to ~/out, each on a thread of its own. On
// a picture it mirrors. As a source it links the files of ~/card, and is cancelled when there is no such
// folder; with "Careless" it neither asks first whether the album is read-only nor minds a refusal. While
// ~/pump is there, each run first dispatches events itself, as one with windows of its own may, with
// ~/pumping there meanwhile. While ~/linger is there, an album run first asks the album for its picture count
// over and over, as a long run does between its pictures. While ~/careless is there, it configures a careless
// source, and an album or picture run passes over a refused change and then fails (album) or changes nothing
// (picture).

#include "platform/modules/class_factory.h"
#include "platform/modules/error_info.h"
#include "shared/plugin_api/method.h"
#include "shared/plugin_api/plugins.h"
#include "shared/support/machine_settings.h"

#include <QCoreApplication>
#include <QThread>

#include <future>

namespace tessaly {
namespace {

void SaveOrThrow(const PIPicturePtr& picture, const QString& path)
{
    if (const Result result = picture->SaveFile(path, imaging::Format::Png); Failed(result))
        throw Error(modules::TakeErrorInfo().value_or(ErrorInfo{}).description, result);
}

void DispatchWhileAsked()
{
    const QString pump = QDir::home().filePath("pump");
    if (!QFile::exists(pump))
        return;
    QFile pumping(QDir::home().filePath("pumping"));
    pumping.open(QIODevice::WriteOnly);
    while (QFile::exists(pump))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    pumping.remove();
}

void CallWhileAsked(IPlugInAlbum& album)
{
    while (QFile::exists(QDir::home().filePath("linger"))) {
        album.GetPictureCount();
        QThread::msleep(5);
    }
}

bool Careless()
{
    return QFile::exists(QDir::home().filePath("careless"));
}

/// A change that a read-only album refuses, then a call that succeeds and so clears the refusal's error
/// information.
void PassOverARefusal(IPlugInAlbum& album)
{
    album.AddPictureFile(QDir::home().filePath("careless"), IPlugInAlbum::Storage::Link, {});
    album.GetPictureCount();
}

class SamplePlugIn : public WithErrorInfo<IAlbumPlugIn, IPicturePlugIn, IPictureSourcePlugIn> {
public:
    Answer<QString> GetName() override { return QString("Sample"); }

    Result Run(IPlugInAlbum& album) override
    {
        return InterfaceMethod(IAlbumPlugIn::kId, [&] {
            DispatchWhileAsked();
            CallWhileAsked(album);
            if (Careless()) {
                PassOverARefusal(album);
                return E_FAIL;
            }
            const auto items = album.EnumItems().value->Next(album.GetPictureCount().value).value;
            std::vector<std::future<void>> saves;
            saves.reserve(items.size());
            for (const auto& item : items) {
                saves.push_back(std::async(std::launch::async, SaveOrThrow, item->GetPicture().value,
                                           QDir::home().filePath("out/" + item->GetName().value + ".png")));
            }
            for (auto& save : saves)
                save.get();
            return S_OK;
        });
    }

    Result Run(IPIPicture& picture, IPlugInPictureHost& host) override
    {
        DispatchWhileAsked();
        if (auto* album = dynamic_cast<IPlugInAlbum*>(&host); album && Careless()) {
            PassOverARefusal(*album);
            return S_FALSE;
        }
        return host.GetPictureName().value == "K" ? S_FALSE : picture.Flip(IPIPicture::Mirror::LeftToRight);
    }

    Answer<PIConfiguration> Configure(IPlugInAlbum& album, QWidget*, const PITargetOffer& offer) override
    {
        const QDir card(QDir::home().filePath("card"));
        if (album.IsReadOnly() == S_OK && !Careless())
            return E_ALBUM_READONLY;
        if (!card.exists())
            return E_ABORT;
        const bool toNewAlbum = offer.albumName.isEmpty();
        PIConfiguration configuration{.toNewAlbum = toNewAlbum,
                                      .albumName = toNewAlbum ? offer.newAlbumName : offer.albumName,
                                      .description = "Not in " + offer.albumNames.join(' '),
                                      .parameters = {{"Folder", card.path()}}};
        if (Careless())
            configuration.parameters["Careless"] = true;
        return configuration;
    }

    Result Execute(IPlugInAlbum& album, const QVariantMap& parameters) override
    {
        DispatchWhileAsked();
        if (!parameters.value("Careless").toBool() && album.IsReadOnly() == S_OK)
            return E_ALBUM_READONLY;
        for (const QFileInfo& file : QDir(parameters["Folder"].toString()).entryInfoList(QDir::Files))
            album.AddPictureFile(file.filePath(), IPlugInAlbum::Storage::Link, {.name = file.baseName()});
        return S_OK;
    }
};

modules::ClassFactory g_factory(QUuid("{2FCD31FE-AAAA-11D0-9475-00A02416ECC4}"), "Test.SamplePlugIn",
                                [] { return std::make_shared<SamplePlugIn>(); });

} // namespace
} // namespace tessaly

tessaly::Result DllGetClassObject(const QUuid* classId, tessaly::IClassFactory** factory)
{
    return tessaly::g_factory.GetClassObject(classId, factory);
}

tessaly::Result DllCanUnloadNow()
{
    return tessaly::g_factory.CanUnloadNow();
}

tessaly::Result DllRegisterServer()
{
    return tessaly::g_factory.Register(tessaly::MachineSettings()) ? tessaly::S_OK : tessaly::E_FAIL;
}
