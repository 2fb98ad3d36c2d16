#pragma once

#include "core/settings/settings.h"
#include "gui/app/desktop_dialogs.h"
#include "gui/shell/shell.h"

#include <QTemporaryDir>

#include <memory>

class Page;

namespace benchmark {
class State;
}

// A started program on a benchmark administration, in a configuration directory of its own.
// With a copy, the benchmark may change the books and the shared administration stays as
// bench_generate wrote it. Reports open in the print preview, as in the program.
struct ProgramFixture
{
    enum class Books
    {
        Shared,
        Copied,
    };

    QTemporaryDir dir;
    DesktopDialogs dialogs;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Shell> shell;
    // The program started on the administration, with every table open.
    bool started = false;

    ProgramFixture(const QString& drive, Books books);

    // Clicks the main window's button and returns the window that took its place, or nullptr
    // when the button is missing or disabled.
    template <typename Window = Page> Window* open(const char* button)
    {
        return qobject_cast<Window*>(click(button));
    }

    // Every iteration of `state` clicks the main window's `button` and times it until the
    // report's print preview stands, with its first page laid out; `missing` is the error
    // when the button is not there to click.
    void timePreview(benchmark::State& state, const char* button, const char* missing);

private:
    QWidget* click(const char* button);
};
