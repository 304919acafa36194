#pragma once

// What every custom layout shares: the name of one that has yet to be saved, and the kind of file that keeps
// one.

#include <QString>

namespace tessaly {

class CLayoutTemplate {
public:
    CLayoutTemplate();

    const QString& DefaultTitle() const { return m_defaultTitle; }
    /// For the file dialogs.
    const QString& Filter() const { return m_filter; }
    /// Without the dot.
    const QString& Extension() const { return m_extension; }

private:
    QString m_defaultTitle;
    QString m_filter;
    QString m_extension;
};

/// Made on first use. The programs that print delete it as they end, before their last messages are shown.
const CLayoutTemplate& GetLayoutTemplate();
/// A later use makes it again.
void DeleteLayoutTemplate();

} // namespace tessaly
