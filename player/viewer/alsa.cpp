#include "player/viewer/alsa.h"

#include <dlfcn.h>

namespace tessaly::viewer::alsa {
namespace {

template <typename Function>
bool Bind(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void IgnoreError(const char*, int, const char*, int, const char*, ...) {}

/// The library writes its complaints to the terminal; a missing sound device is an answer here, not news.
void Silence(void* library)
{
    SetErrorHandler setHandler = nullptr;
    if (Bind(library, "snd_lib_error_set_handler", setHandler))
        setHandler(IgnoreError);
}

Calls Resolve(bool& complete)
{
    Calls calls;
    void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library)
        Silence(library);
    complete = library && Bind(library, "snd_pcm_open", calls.open) &&
               Bind(library, "snd_pcm_set_params", calls.setParams) &&
               Bind(library, "snd_pcm_writei", calls.writeFrames) &&
               Bind(library, "snd_pcm_recover", calls.recover) &&
               Bind(library, "snd_pcm_drain", calls.drain) && Bind(library, "snd_pcm_drop", calls.drop) &&
               Bind(library, "snd_pcm_close", calls.close);
    return calls;
}

} // namespace

const Calls* Load()
{
    static bool complete = false;
    static const Calls calls = Resolve(complete);
    return complete ? &calls : nullptr;
}

} // namespace tessaly::viewer::alsa
