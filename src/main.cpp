#include "core/app/check_command.h"
#include "core/app/command_line.h"
#include "core/data/early_quick_check.h"
#include "core/settings/private_files.h"
#include "core/settings/settings.h"
#include "gui/app/application_frame.h"
#include "gui/app/desktop_dialogs.h"
#include "gui/app/dutch_translations.h"
#include "gui/app/termination_watcher.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/shell.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QTimer>

#ifdef FONDIREX_ENVIRONMENT_ANSWERS
#include "support/scripted_dialogs.h"
#endif

namespace {
// After the first show sequence: end at once (start-up timing) or save a picture of the
// main window first.
void finishEarly(Shell& shell, bool quit, const QString& screenshot)
{
    if (!quit && screenshot.isEmpty())
        return;
    QTimer::singleShot(screenshot.isEmpty() ? 0 : 500, &shell, [&shell, screenshot] {
        if (!screenshot.isEmpty()) {
            // The picture shows the association's books: for the owner only.
            QSaveFile file(screenshot);
            const QByteArray format = QFileInfo(screenshot).suffix().toLatin1();
            if (PrivateFiles::open(file, QIODevice::WriteOnly) &&
                shell.frame().grab().save(&file, format.isEmpty() ? "PNG" : format.constData()))
                file.commit();
        }
        QCoreApplication::quit();
    });
}
} // namespace

int main(int argc, char** argv)
{
    // Read before QApplication exists: help, the version and a wrong option need no display.
    const CommandLine line = CommandLine::parse(argc, argv);
    if (line.action == CommandLine::Action::Check)
        return CheckCommand::runProcess(argc, argv);
    if (line.action != CommandLine::Action::Run) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return line.print(out, err);
    }

    // Reading every page of the books takes as long as starting Qt and building the windows:
    // the two go side by side.
    const EarlyQuickCheck earlyCheck(Settings::locateProgramDirectory());
    QApplication app(argc, argv);
    if (!DutchTranslations::install(app))
        qWarning("De Nederlandse teksten van Qt (qtbase_nl) zijn niet gevonden; Qt's eigen "
                 "vensters blijven Engels.");
#ifdef FONDIREX_ENVIRONMENT_ANSWERS
    // Only the tests' own build of the program: the tests that run it as a child process
    // answer its boxes through the environment. The program a treasurer runs has no such
    // door, so nothing outside can say "yes" to a question for them.
    ScriptedDialogs dialogs;
    dialogs.answerFromEnvironment();
#else
    DesktopDialogs dialogs;
#endif
    // Reports open in the print preview; tests that need no screen leave it out.
    ReportPreviewDialog::install(dialogs);
    Shell shell(Settings::shared(), dialogs);
    if (!shell.start())
        return 1;
    TerminationWatcher termination;
    // Ending from outside closes the program as its close box does, without questions.
    QObject::connect(&termination, &TerminationWatcher::terminationRequested, &shell,
                     [&shell] { shell.endProgram(); });
    finishEarly(shell, line.quitAfterStart, line.screenshot);
    return app.exec();
}
