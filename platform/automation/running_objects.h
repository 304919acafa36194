#pragma once

#include "platform/base/result.h"

#include <QStringList>

namespace tessaly::automation {

inline constexpr char kAutomationSwitch[] = "/Automation";

inline constexpr Result E_CLASS_NOT_REGISTERED = MakeResult(0x80040154);
inline constexpr Result E_SERVER_START_FAILED = MakeResult(0x80080005);

bool IsBusAvailable();

/// The bus names of the running objects of a class.
QStringList RunningObjects(const QString& className);

/// Starts `program` for automation and answers the bus name of its object. The program lives on by itself.
/// Throws Error when it can't be started, or ends without having served.
QString CreateObject(const QString& className, const QString& program);

} // namespace tessaly::automation
