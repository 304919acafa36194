#pragma once

#include "platform/base/result.h"

#include <QStringList>

#include <chrono>

namespace tessaly::automation {

inline constexpr char kAutomationSwitch[] = "/Automation";

bool IsBusAvailable();

/// The bus names of the running objects of a class.
QStringList RunningObjects(const QString& className);

/// How long a program may take from its start to serving its object.
inline constexpr std::chrono::milliseconds kStartTimeLimit{30'000};

/// Starts `program` for automation and answers the bus name of its object. The program lives on by itself.
/// Throws Error, whose code tells the failure and whose text is left to the caller, when it can't be started,
/// ends without having served, or doesn't serve within `limit` (E_SERVER_NOT_ANSWERING; the program is then
/// told to end).
QString CreateObject(const QString& className, const QString& program,
                     std::chrono::milliseconds limit = kStartTimeLimit);

} // namespace tessaly::automation
