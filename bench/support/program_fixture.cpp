/*
 * Sets up a started program for a benchmark. It copies the administration into the temporary
 * directory when asked, writes a configuration whose location points at it, and constructs and
 * starts the Shell with the preview dialog installed. click() and timePreview() then press
 * main-window buttons. timePreview() times one press until the modal preview's event loop first
 * runs, then closes the preview from inside that loop.
 */
#include "program_fixture.h"

#include "core/data/data_module.h"
#include "gui/app/application_frame.h"
#include "gui/app/page.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/main_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

ProgramFixture::ProgramFixture(const QString& drive, Books books)
{
    QString used = drive;
    bool copied = true;
    if (books == Books::Copied) {
        // The copy goes to dir/drive at the path administrationFile derives from that drive, which
        // is where the started program looks for it.
        used = dir.filePath(QStringLiteral("drive"));
        const QString file = DataModule::administrationFile(used, 0);
        copied = QDir().mkpath(QFileInfo(file).absolutePath()) &&
                 QFile::copy(DataModule::administrationFile(drive, 0), file);
    }
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    qputenv("FONDIREX_CONFIG_DIR", config.toLocal8Bit());
    settings = std::make_unique<Settings>(config);
    settings->location().DriveText = used;
    settings->location().DirectoryText = QStringLiteral("/fondirex");
    const bool located = bool(settings->writeLocation());
    shell = std::make_unique<Shell>(*settings, dialogs);
    // started stays false if the copy, the location write, the start or any table open failed; the
    // fixture is still built, and benchmarks must check it.
    started = copied && located && shell->start() && shell->data().allTablesOpen();
    ReportPreviewDialog::install(dialogs);
}

QWidget* ProgramFixture::click(const char* button)
{
    auto* pressed = shell->mainWindow().findChild<QPushButton*>(QString::fromLatin1(button));
    if (!pressed || !pressed->isEnabled())
        return nullptr;
    pressed->click();
    return shell->frame().currentPage();
}

void ProgramFixture::timePreview(benchmark::State& state, const char* button, const char* missing)
{
    // Without books every click only says so, in no time: the benchmark would click forever.
    if (!started) {
        state.SkipWithError("de benchmarkadministratie is niet geopend");
        return;
    }
    auto* pressed = shell->mainWindow().findChild<QPushButton*>(QString::fromLatin1(button));
    if (!pressed || !pressed->isEnabled()) {
        state.SkipWithError(missing);
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        double seconds = 0;
        // Fires once the modal preview runs, after its first layout of the pages.
        QTimer::singleShot(0, [&] {
            seconds = double(timer.nsecsElapsed()) / 1e9;
            if (auto* dialog =
                    qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        timer.start();
        // Blocks while the modal preview runs; only the timer's reject() ends that loop, so
        // seconds is set before the next line reads it.
        pressed->click();
        state.SetIterationTime(seconds);
    }
}
