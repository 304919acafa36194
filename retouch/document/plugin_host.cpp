#include "retouch/document/plugin_host.h"

#include "platform/base/nested_dispatch.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/run_plugin.h"

namespace tessaly {
namespace {

class CPlugInRetouch final : public WithErrorInfo<IPlugInPictureHost> {
public:
    CPlugInRetouch(const CPicDoc& doc, QWidget* window) : m_doc(doc), m_window(window) {}

    Answer<QString> GetPictureName() override
    {
        return AnsweringMethod<QString>(kId, [this] { return m_doc.Info().name; });
    }

    QWidget* GetParentWindow() override { return m_window; }
    Result CanModify() override { return S_OK; }

    Answer<PIPicturePtr> CreatePicture() override
    {
        return AnsweringMethod<PIPicturePtr>(kId, [] { return CPIPicture::Create(); });
    }

private:
    const CPicDoc& m_doc;
    QWidget* m_window;
};

} // namespace

Result RunPicturePlugIn(CPicDoc& doc, QWidget* window, const CPlugInEntry& entry)
{
    const NestedDispatch running;
    CPlugInRetouch host(doc, window);
    CPIPicture picture(doc.Picture());
    const Result result = RunPlugIn<IPicturePlugIn>(
        entry.name, [&](IPicturePlugIn& plugIn) { return plugIn.Run(picture, host); });
    if (result != S_OK)
        return result;

    // A plug-in may leave the picture in any form, even empty.
    CPicture edited = picture.Picture();
    if (!edited.Decompress() || !edited.GetBitmap())
        return E_FAIL;
    doc.Commit(entry.text, std::move(edited), SaveDepth::OfResult);
    return S_OK;
}

} // namespace tessaly
