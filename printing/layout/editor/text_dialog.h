#pragma once

#include "printing/layout/layout_objects.h"

#include <functional>

class QWidget;

namespace tessaly {

/// The "Text" dialog. It changes `object` as the user works, calling `changed` each time, and puts it back on
/// Cancel. A data field's text can't be edited: the dialog shows it as `shown`, as the page does. True for
/// OK.
bool EditTextObject(CCPLayoutObj& object, const QString& shown, const std::function<void()>& changed,
                    QWidget* parent);

} // namespace tessaly
