#pragma once

// What a host and a module agree on. An interface is an abstract class that derives virtually from IUnknown
// and has a constant `kId`; objects are shared_ptrs, and are asked for an interface by dynamic_pointer_cast.
// No exception crosses an interface.

#include "platform/base/result.h"

#include <QUuid>

#include <memory>

namespace tessaly {

inline constexpr Result CLASS_E_CLASSNOTAVAILABLE = MakeResult(0x80040111);
inline constexpr Result REGDB_E_CLASSNOTREG = MakeResult(0x80040154);
inline constexpr Result CO_E_CLASSSTRING = MakeResult(0x800401F3);
inline constexpr Result CO_E_DLLNOTFOUND = MakeResult(0x800401F8);
inline constexpr Result CO_E_ERRORINDLL = MakeResult(0x800401F9);

class IUnknown {
public:
    virtual ~IUnknown() = default;
};

class ISupportErrorInfo : public virtual IUnknown {
public:
    /// S_OK when the methods of that interface leave error information, else S_FALSE.
    virtual Result InterfaceSupportsErrorInfo(const QUuid& interfaceId) const = 0;
};

class IClassFactory : public virtual IUnknown {
public:
    virtual Result CreateInstance(std::shared_ptr<IUnknown>& object) = 0;
};

} // namespace tessaly

// The three functions that every module defines.
extern "C" {

/// The factory belongs to the module.
Q_DECL_EXPORT tessaly::Result DllGetClassObject(const QUuid* classId, tessaly::IClassFactory** factory);

/// S_OK when none of the module's objects is alive, else S_FALSE.
Q_DECL_EXPORT tessaly::Result DllCanUnloadNow();

Q_DECL_EXPORT tessaly::Result DllRegisterServer();
}
