#pragma once

#include <QString>

#include <memory>

namespace tessaly::modules {

/// An open shared library. Its code stays in memory after it is closed, because Qt keeps pointers into every
/// library that has used it.
class SharedLibrary {
public:
    SharedLibrary() = default;

    /// A name without a folder is looked for where the system keeps libraries.
    explicit SharedLibrary(const QString& path);

    bool IsLoaded() const { return m_handle != nullptr; }

    /// An exported C function; null when it, or the library, is missing.
    template <typename Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    struct Close {
        void operator()(void* handle) const;
    };

    void* FindSymbol(const char* name) const;

    std::unique_ptr<void, Close> m_handle;
};

/// The file of the plug-in that calls this.
QString ThisModulePath();

} // namespace tessaly::modules
