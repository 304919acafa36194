#pragma once

#include <QString>

class QWidget;

namespace tessaly {

/// A place in the guide, whose anchor is "topic-<number>". A dialog's topic is the dialog's own number.
enum class HelpTopic : int { Contents = 0 };

/// Finds the guide in the installed location, else beside the program, whether or not it is there.
void SetHelpFilePath();
QString HelpFilePath();

/// Opens the guide, or a plug-in's own help file, in the user's browser. A failure is reported.
bool ShowHelp(HelpTopic topic = HelpTopic::Contents);
bool ShowHelpFile(const QString& path, HelpTopic topic = HelpTopic::Contents);

/// Makes F1, and the Help button of the dialog's button box or of the wizard, show the topic.
void ConnectHelp(QWidget& dialog, HelpTopic topic);

} // namespace tessaly
