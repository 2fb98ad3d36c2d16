#pragma once

#include "support/scripted_dialogs.h"

#include <QtGlobal>

// The names through which the tests script their answers: they reach the dialogs of the
// fixture made last (ScriptedDialogs::active()), which every window of its program asks.
namespace DialogAnswers {
inline ScriptedDialogs& script()
{
    ScriptedDialogs* dialogs = ScriptedDialogs::active();
    if (!dialogs)
        qFatal("Antwoorden zonder ShellFixture: er is geen programma dat ze vraagt");
    return *dialogs;
}
// Clearing before any fixture exists is clearing nothing: each fixture starts empty.
inline void resetIfAny()
{
    if (ScriptedDialogs* dialogs = ScriptedDialogs::active())
        dialogs->reset();
}
} // namespace DialogAnswers

namespace MessageBox {
inline void setNextAnswer(QMessageBox::StandardButton answer)
{
    DialogAnswers::script().setNextAnswer(answer);
}
inline void clearAnswers()
{
    DialogAnswers::resetIfAny();
}
inline int pendingAnswers()
{
    return DialogAnswers::script().pendingAnswers();
}
inline QString lastText()
{
    return DialogAnswers::script().lastText();
}
inline QString lastTitle()
{
    return DialogAnswers::script().lastTitle();
}
inline int shownCount()
{
    return DialogAnswers::script().shownCount();
}
} // namespace MessageBox

namespace FileDialog {
inline void setNextFileName(const QString& fileName)
{
    DialogAnswers::script().setNextFileName(fileName);
}
inline void clearFileNames()
{
    DialogAnswers::resetIfAny();
}
inline int pendingFileNames()
{
    return DialogAnswers::script().pendingFileNames();
}
inline QString lastDirectory()
{
    return DialogAnswers::script().lastDirectory();
}
} // namespace FileDialog

namespace StandardDialogs {
inline void setNextFont(const std::optional<QFont>& font)
{
    DialogAnswers::script().setNextFont(font);
}
inline void setNextColour(const std::optional<QColor>& colour)
{
    DialogAnswers::script().setNextColour(colour);
}
} // namespace StandardDialogs

// The bank account question of the statement import, by account number (0: cancel).
namespace BankAccountChoice {
inline void setNextChoice(int account)
{
    DialogAnswers::script().setNextChoice(
        account ? std::optional<QString>(QString::number(account) + u' ') : std::nullopt);
}
inline int pendingChoices()
{
    return DialogAnswers::script().pendingChoices();
}
// The account the last question proposed, answered in advance or not.
inline int lastSuggestion()
{
    return DialogAnswers::script().lastCurrentItem().section(u' ', 0, 0).toInt();
}
} // namespace BankAccountChoice
