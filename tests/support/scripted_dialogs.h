#pragma once

#include "gui/app/desktop_dialogs.h"

#include <QQueue>

// The dialogs of a test: every dialog takes the next answer of its kind from the script
// instead of being shown, and what was asked is kept for the test to read. A dialog the
// script has no answer for behaves as on the desktop (offscreen: its preselected button). All
// answers and records go together with reset(), so no answer leaks from one test into the
// next.
class ScriptedDialogs : public DesktopDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The most recently made script that still exists; for tests that reach their answers
    // without holding the fixture. nullptr when there is none.
    static ScriptedDialogs* active();

    // Answers of the program run as a child process of a test: FONDIREX_MESSAGE_ANSWERS, a
    // comma separated list of "ok", "yes" and "no"; the text of each box answered from it is
    // written to standard error, where the test reads it.
    void answerFromEnvironment();

    void reset();

    // Boxes: the button of the next box (an information box takes any).
    void setNextAnswer(QMessageBox::StandardButton answer);
    int pendingAnswers() const { return int(m_answers.size()); }
    QString lastText() const { return m_lastText; }
    QString lastTitle() const { return m_lastTitle; }
    // Boxes shown or answered since the last reset().
    int shownCount() const { return m_shown; }

    // File and folder dialogs: the chosen name, empty for a cancelled dialog.
    void setNextFileName(const QString& fileName);
    int pendingFileNames() const { return int(m_fileNames.size()); }
    QString lastCaption() const { return m_lastCaption; }
    // The folder or proposed file name the last file dialog opened with.
    QString lastDirectory() const { return m_lastDirectory; }

    void setNextFont(const std::optional<QFont>& font);
    void setNextColour(const std::optional<QColor>& colour);
    void setNextPrintAnswer(bool confirmed);
    // A typed line (a password); std::nullopt is a cancelled prompt.
    void setNextText(const std::optional<QString>& text);
    int pendingTexts() const { return int(m_texts.size()); }
    // The list item that starts with `start`; std::nullopt is a cancelled choice.
    void setNextChoice(const std::optional<QString>& start);
    int pendingChoices() const { return int(m_choices.size()); }
    // The item the last list opened on, answered from the script or not.
    QString lastCurrentItem() const { return m_lastCurrentItem; }

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                            const QString& filter) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption,
                                 const QString& directory) override;
    std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    bool confirmPrint(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   bool secret) override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& label,
                                  const QStringList& items, int current = 0) override;

protected:
    QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton preselected) override;

private:
    bool takeFileName(const QString& caption, const QString& directory, QString& fileName);

    ScriptedDialogs* m_previous = nullptr;
    bool m_echoAnswered = false;
    QQueue<QMessageBox::StandardButton> m_answers;
    QString m_lastText;
    QString m_lastTitle;
    int m_shown = 0;
    QQueue<QString> m_fileNames;
    QString m_lastCaption;
    QString m_lastDirectory;
    QQueue<std::optional<QFont>> m_fonts;
    QQueue<std::optional<QColor>> m_colours;
    QQueue<bool> m_printAnswers;
    QQueue<std::optional<QString>> m_texts;
    QQueue<std::optional<QString>> m_choices;
    QString m_lastCurrentItem;
};
