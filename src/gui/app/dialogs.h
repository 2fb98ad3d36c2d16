#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;
class QWidget;

// Every question, message and standard dialog of the program: boxes, file and folder
// choices, font, colour, printer, a line of text and a choice from a list. A window reaches
// it through its PageContext and never opens a Qt dialog itself, so one object decides what
// the user is asked: DesktopDialogs shows the dialogs, the tests' scripted implementation
// answers them from a script.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain box with an OK button; without a title it carries the program's.
    virtual void information(QWidget* parent, const QString& text,
                             const QString& title = QString()) = 0;
    // The standard error box for failures of the table store and of files.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A yes/no question with "No" preselected. True when answered Yes.
    virtual bool question(QWidget* parent, const QString& text, const QString& title) = 0;

    // The chosen file or folder, or an empty text when the user cancelled.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& directory = QString(),
                                    const QString& filter = QString()) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& directory = QString(),
                                    const QString& filter = QString()) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption,
                                         const QString& directory = QString()) = 0;

    // std::nullopt (or false) when the user cancelled.
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;
    // Lets the user set up the printer; true when confirmed.
    virtual bool confirmPrint(QWidget* parent, QPrinter& printer) = 0;
    // A line of text, hidden as it is typed when `secret` (a password).
    virtual std::optional<QString> askText(QWidget* parent, const QString& title,
                                           const QString& label, bool secret) = 0;
    // One of `items`, as its index; the list opens on `current`.
    virtual std::optional<int> chooseItem(QWidget* parent, const QString& title,
                                          const QString& label, const QStringList& items,
                                          int current = 0) = 0;
};
