/*
 * Stands in for the desktop dialogs in tests. Each dialog kind takes its answer from its own
 * first-in first-out queue and records what was asked; when that queue is empty, the call goes to
 * the DesktopDialogs base version. Each instance links itself into a chain kept in a
 * function-local static, so active() returns the newest live instance, and each remembers the one
 * made before it. Tests fill the queues with the setNext calls, or with answerFromEnvironment in a
 * child process, before the code under test opens dialogs.
 */
#include "support/scripted_dialogs.h"

#include <cstdio>

namespace {
// Returns a reference to a single static pointer, so the constructor and destructor read and
// overwrite the same value; it starts as nullptr.
ScriptedDialogs*& newest()
{
    static ScriptedDialogs* dialogs = nullptr;
    return dialogs;
}
} // namespace

// m_previous is read from newest() before the body overwrites it; in the other order the instance
// would point back at itself.
ScriptedDialogs::ScriptedDialogs() : m_previous(newest())
{
    newest() = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Scripts live in nested scopes, so the newest one goes first.
    if (newest() == this)
        newest() = m_previous;
}

ScriptedDialogs* ScriptedDialogs::active()
{
    return newest();
}

void ScriptedDialogs::answerFromEnvironment()
{
    const QString answers = qEnvironmentVariable("FONDIREX_MESSAGE_ANSWERS");
    // The echo is switched on for any non-empty variable, even one like "," that yields no answers
    // after splitting.
    m_echoAnswered = !answers.isEmpty();
    for (const QString& answer : answers.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString word = answer.trimmed().toLower();
        // Words are trimmed and lower-cased, so " Yes " gives Yes; any other word, such as
        // "maybe", gives Ok.
        setNextAnswer(word == QLatin1String("yes")  ? QMessageBox::Yes
                      : word == QLatin1String("no") ? QMessageBox::No
                                                    : QMessageBox::Ok);
    }
}

void ScriptedDialogs::reset()
{
    m_answers.clear();
    m_lastText.clear();
    m_lastTitle.clear();
    m_shown = 0;
    m_fileNames.clear();
    m_lastCaption.clear();
    m_lastDirectory.clear();
    m_fonts.clear();
    m_colours.clear();
    m_printAnswers.clear();
    m_texts.clear();
    m_choices.clear();
    m_lastCurrentItem.clear();
}

void ScriptedDialogs::setNextAnswer(QMessageBox::StandardButton answer)
{
    m_answers.enqueue(answer);
}

void ScriptedDialogs::setNextFileName(const QString& fileName)
{
    m_fileNames.enqueue(fileName);
}

void ScriptedDialogs::setNextFont(const std::optional<QFont>& font)
{
    m_fonts.enqueue(font);
}

void ScriptedDialogs::setNextColour(const std::optional<QColor>& colour)
{
    m_colours.enqueue(colour);
}

void ScriptedDialogs::setNextPrintAnswer(bool confirmed)
{
    m_printAnswers.enqueue(confirmed);
}

void ScriptedDialogs::setNextText(const std::optional<QString>& text)
{
    m_texts.enqueue(text);
}

void ScriptedDialogs::setNextChoice(const std::optional<QString>& start)
{
    m_choices.enqueue(start);
}

QMessageBox::StandardButton ScriptedDialogs::ask(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton preselected)
{
    m_lastText = text;
    m_lastTitle = title;
    // Counted before the fallback, so boxes answered by the desktop also count.
    ++m_shown;
    if (m_answers.isEmpty())
        return DesktopDialogs::ask(parent, icon, title, text, buttons, preselected);
    // Only scripted answers are echoed; a box passed to the desktop writes nothing.
    if (m_echoAnswered)
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return m_answers.dequeue();
}

// Caption and directory are recorded even when nothing is queued; in that case fileName is left
// untouched and false sends the caller to the desktop dialog.
bool ScriptedDialogs::takeFileName(const QString& caption, const QString& directory,
                                   QString& fileName)
{
    m_lastCaption = caption;
    m_lastDirectory = directory;
    if (m_fileNames.isEmpty())
        return false;
    // A queued empty string still returns true, so the caller gets an empty name instead of the
    // desktop dialog.
    fileName = m_fileNames.dequeue();
    return true;
}

QString ScriptedDialogs::getOpenFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    QString name;
    if (takeFileName(caption, directory, name))
        return name;
    return DesktopDialogs::getOpenFileName(parent, caption, directory, filter);
}

QString ScriptedDialogs::getSaveFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    QString name;
    if (takeFileName(caption, directory, name))
        return name;
    return DesktopDialogs::getSaveFileName(parent, caption, directory, filter);
}

QString ScriptedDialogs::getExistingDirectory(QWidget* parent, const QString& caption,
                                              const QString& directory)
{
    QString name;
    if (takeFileName(caption, directory, name))
        return name;
    return DesktopDialogs::getExistingDirectory(parent, caption, directory);
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget* parent, const QFont& initial)
{
    // A queued std::nullopt is returned as is, so the dialog counts as cancelled instead of
    // falling back.
    if (!m_fonts.isEmpty())
        return m_fonts.dequeue();
    return DesktopDialogs::chooseFont(parent, initial);
}

std::optional<QColor> ScriptedDialogs::chooseColour(QWidget* parent, const QColor& initial)
{
    if (!m_colours.isEmpty())
        return m_colours.dequeue();
    return DesktopDialogs::chooseColour(parent, initial);
}

bool ScriptedDialogs::confirmPrint(QWidget* parent, QPrinter& printer)
{
    if (!m_printAnswers.isEmpty())
        return m_printAnswers.dequeue();
    return DesktopDialogs::confirmPrint(parent, printer);
}

std::optional<QString> ScriptedDialogs::askText(QWidget* parent, const QString& title,
                                                const QString& label, bool secret)
{
    // Shares m_lastText and m_lastTitle with message boxes but does not add to m_shown.
    m_lastText = label;
    m_lastTitle = title;
    if (!m_texts.isEmpty())
        return m_texts.dequeue();
    return DesktopDialogs::askText(parent, title, label, secret);
}

std::optional<int> ScriptedDialogs::chooseItem(QWidget* parent, const QString& title,
                                               const QString& label, const QStringList& items,
                                               int current)
{
    m_lastText = label;
    m_lastTitle = title;
    // QList::value gives an empty string when current is out of range.
    m_lastCurrentItem = items.value(current);
    if (m_choices.isEmpty())
        return DesktopDialogs::chooseItem(parent, title, label, items, current);
    const std::optional<QString> start = m_choices.dequeue();
    if (!start)
        return std::nullopt;
    // Returns the first item with the prefix. With items {"Bank", "Banking"} and start "Ban", the
    // answer is 0. An empty start matches item 0.
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).startsWith(*start))
            return i;
    // No match gives the same result as a cancelled choice.
    return std::nullopt;
}
