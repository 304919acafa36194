#pragma once

// The bases of plug-in objects. What their work reports or throws is shown in one box before the call
// returns.

#include "shared/plugin_api/method.h"
#include "shared/plugin_api/plugins.h"

namespace tessaly {

class CPlugIn : public WithErrorInfo<IAlbumPlugIn> {
public:
    explicit CPlugIn(StringId name) : m_name(name) {}

    Answer<QString> GetName() final;
    Result Run(IPlugInAlbum& album) final;

private:
    virtual Result OnRun(IPlugInAlbum& album) = 0;

    StringId m_name;
};

/// Refuses a read-only album before it shows anything.
class CSourcePlugIn : public WithErrorInfo<IPictureSourcePlugIn> {
public:
    Answer<PIConfiguration> Configure(IPlugInAlbum& album, QWidget* owner, const PITargetOffer& offer) final;
    Result Execute(IPlugInAlbum& album, const QVariantMap& parameters) final;

private:
    virtual Answer<PIConfiguration> OnConfigure(IPlugInAlbum& album, QWidget* owner,
                                                const PITargetOffer& offer) = 0;
    virtual Result OnExecute(IPlugInAlbum& album, const QVariantMap& parameters) = 0;
};

} // namespace tessaly
