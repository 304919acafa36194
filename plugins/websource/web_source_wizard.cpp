#include "plugins/websource/web_source_wizard.h"

namespace tessaly {

QString TrimmedAtEnd(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

void CWebSourceWizard::done(int result)
{
    if (result == Accepted && (!validateCurrentPage() || !LaterPagesAccepted()))
        return;
    CPlugInWizard::done(result);
}

bool CWebSourceWizard::LaterPagesAccepted()
{
    int steps = 0;
    for (int id = nextId(); id >= 0; id = page(id)->nextId()) {
        ++steps;
        if (!page(id)->validatePage()) {
            while (steps-- > 0)
                next();
            return false;
        }
    }
    return true;
}

} // namespace tessaly
