/*
 * Implements Dialogs with Qt's boxes and standard dialogs. Every method first asks unanswerable().
 * Under the offscreen platform that logs a warning, and the method returns its cancelled result:
 * an empty text, nullopt or false, or the preselected button for a box. A run without a screen
 * therefore never blocks. The three boxes all pass through ask(), which a subclass may override to
 * answer them itself.
 */
#include "gui/app/desktop_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Nobody can answer a dialog nobody sees: a run without a screen gets a cancelled dialog (a
// box its preselected button) and a warning, instead of waiting for ever.
bool unanswerable(const QString& what)
{
    // Only the platform named "offscreen" counts as unanswerable; any other platform shows the
    // dialog.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return false;
    qWarning("Onbeantwoord berichtvenster: %s", qPrintable(what));
    return true;
}
} // namespace

void DesktopDialogs::information(QWidget* parent, const QString& text, const QString& title)
{
    // Without a title the box carries the application's display name; OK is its only button and
    // also the preselected one.
    ask(parent, QMessageBox::NoIcon,
        title.isEmpty() ? QGuiApplication::applicationDisplayName() : title, text, QMessageBox::Ok,
        QMessageBox::Ok);
}

void DesktopDialogs::error(QWidget* parent, const QString& text)
{
    ask(parent, QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

bool DesktopDialogs::question(QWidget* parent, const QString& text, const QString& title)
{
    // No is preselected, so a box dismissed with Esc or answered by the offscreen run counts as
    // No, and the result is false.
    return ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

QString DesktopDialogs::getOpenFileName(QWidget* parent, const QString& caption,
                                        const QString& directory, const QString& filter)
{
    if (unanswerable(caption))
        return QString();
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString DesktopDialogs::getSaveFileName(QWidget* parent, const QString& caption,
                                        const QString& directory, const QString& filter)
{
    if (unanswerable(caption))
        return QString();
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString DesktopDialogs::getExistingDirectory(QWidget* parent, const QString& caption,
                                             const QString& directory)
{
    if (unanswerable(caption))
        return QString();
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

std::optional<QFont> DesktopDialogs::chooseFont(QWidget* parent, const QFont& initial)
{
    if (unanswerable(QStringLiteral("Lettertype")))
        return std::nullopt;
    bool ok = false;
    // getFont reports a cancelled dialog through ok, not through the font it returns, so ok alone
    // decides.
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> DesktopDialogs::chooseColour(QWidget* parent, const QColor& initial)
{
    if (unanswerable(QStringLiteral("Kleur")))
        return std::nullopt;
    const QColor colour = QColorDialog::getColor(initial, parent);
    // QColorDialog returns an invalid colour when cancelled, which becomes nullopt here.
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

bool DesktopDialogs::confirmPrint(QWidget* parent, QPrinter& printer)
{
    if (unanswerable(QStringLiteral("Afdrukken")))
        return false;
    QPrintDialog dialog(&printer, parent);
    // The dialog edits `printer` directly; only an accepted dialog counts as confirmed.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> DesktopDialogs::askText(QWidget* parent, const QString& title,
                                               const QString& label, bool secret)
{
    if (unanswerable(label))
        return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, title, label, secret ? QLineEdit::Password : QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

std::optional<int> DesktopDialogs::chooseItem(QWidget* parent, const QString& title,
                                              const QString& label, const QStringList& items,
                                              int current)
{
    if (unanswerable(label))
        return std::nullopt;
    bool ok = false;
    // getItem returns the chosen text, not its position, so indexOf maps it back to the first
    // equal entry. Example: with items {"a","b","a"}, picking the third entry gives 0. A text that
    // is not in the list gives nullopt.
    const QString chosen = QInputDialog::getItem(parent, title, label, items, current, false, &ok);
    const int index = int(items.indexOf(chosen));
    return ok && index >= 0 ? std::optional<int>(index) : std::nullopt;
}

QMessageBox::StandardButton DesktopDialogs::ask(QWidget* parent, QMessageBox::Icon icon,
                                                const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton preselected)
{
    if (unanswerable(text))
        return preselected;
    QMessageBox box(icon, title, text, buttons, parent);
    // The preselected button is both the Enter button and the Esc button. Dismissing the box
    // therefore answers the same as the offscreen run.
    box.setDefaultButton(preselected);
    box.setEscapeButton(preselected);
    return QMessageBox::StandardButton(box.exec());
}
