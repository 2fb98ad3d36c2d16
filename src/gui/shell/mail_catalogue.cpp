/*
 * Creators for the correspondence rows of the descriptor table: a letter report built from the
 * member table and the settings, and four template-file windows. The four differ only in form
 * name, Dutch caption and load or save mode. The shared helper turns the Latin-1 names into
 * QStrings and hands the window the shell's page context.
 */
#include "gui/shell/mail_catalogue.h"

#include "core/data/data_module.h"
#include "gui/mail/template_file_window.h"
#include "gui/shell/shell.h"
#include "report/definitions/letter_report.h"

namespace {
QObject* fileWindow(Shell& shell, const char* form, const char* caption,
                    TemplateFileWindow::Mode mode)
{
    return new TemplateFileWindow(shell.context(), QString::fromLatin1(form),
                                  QString::fromLatin1(caption), mode);
}
} // namespace

namespace MailCatalogue {

QObject* createLetterReport(Shell& shell)
{
    // Unlike the generic report creator, this passes only the member table, not the whole data
    // module.
    return new LetterReport(shell.data().ledentabel, shell.settings());
}

QObject* createLetterLoad(Shell& shell)
{
    return fileWindow(shell, TemplateFileWindow::LetterLoadName, "Inlezen brief",
                      TemplateFileWindow::Mode::Load);
}

QObject* createLetterSave(Shell& shell)
{
    return fileWindow(shell, TemplateFileWindow::LetterSaveName, "Opslaan brief",
                      TemplateFileWindow::Mode::Save);
}

QObject* createMailLoad(Shell& shell)
{
    return fileWindow(shell, TemplateFileWindow::MailLoadName, "Inlezen e-mail",
                      TemplateFileWindow::Mode::Load);
}

QObject* createMailSave(Shell& shell)
{
    return fileWindow(shell, TemplateFileWindow::MailSaveName, "Opslaan e-mail",
                      TemplateFileWindow::Mode::Save);
}

} // namespace MailCatalogue
