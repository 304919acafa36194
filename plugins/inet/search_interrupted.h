#pragma once

#include "resources/string_table.h"

#include <QString>

class QWidget;

namespace tessaly::inet {

enum class InterruptAnswer { Skip = 1, Stop = -1, Continue = 0 };

/// The "Search Interrupted" prompt, shown after Stop/Skip was pressed. Skip is offered only in item mode.
/// A `textId` of None is "The Internet search was interrupted."; a `skipTextId` of None keeps the button's
/// own text.
InterruptAnswer AskSearchInterrupted(QWidget* parent, bool itemMode, StringId textId, const QString& insert,
                                     StringId skipTextId);

} // namespace tessaly::inet
