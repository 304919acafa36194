#pragma once

#include "interfaces/slide_show.h"

namespace tessaly {

class CFieldNameMap;

/// Drives the slide show program, which ends with its show and is started again for the next.
class CSlideShowDriver {
public:
    enum class IfNotRunning { Fail, Start };
    bool Connect(IfNotRunning ifNotRunning);

    /// Asks for the options and shows the album. False when the user cancels, or after a queued message.
    bool StartShow(const QString& database, const QString& albumId, const QString& title,
                   const CFieldNameMap& fieldNames);

    /// Ends a running show, whoever started it, without waiting.
    void Close();

private:
    bool IsAlive() const;
    Result AskAndShow(const QString& database, const QString& albumId, const QString& title,
                      const CFieldNameMap& fieldNames);

    automation::SlideShowProxy m_show;
};

} // namespace tessaly
