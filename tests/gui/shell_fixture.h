#pragma once

#include "core/app/app_state.h"
#include "core/settings/settings.h"
#include "dialog_answers.h"
#include "gui/app/application_frame.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A program directory and a drive in a temporary directory, and a started shell on them,
// whose every dialog is answered by `dialogs`. Everything is removed again when the fixture
// goes out of scope, and each fixture starts with a script of its own.
struct ShellFixture
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QByteArray savedHome = qgetenv("HOME");
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Shell> shell;

    // With `writeLocation` the program directory gets a basedrive.dat that points the drive
    // into the temporary directory; without it the drive defaults to $HOME, which is the
    // same folder.
    explicit ShellFixture(bool writeLocation = true)
    {
        qputenv("HOME", home().toLocal8Bit());
        qputenv("FONDIREX_CONFIG_DIR", programDirectory().toLocal8Bit());
        // The program makes books only on a drive that is there, as a plugged-in stick.
        QDir().mkpath(home());
        QDir().mkpath(drive());
        settings = std::make_unique<Settings>(programDirectory());
        if (writeLocation) {
            settings->location().DriveText = drive();
            settings->location().DirectoryText = QStringLiteral("/fondirex");
            if (!settings->writeLocation())
                qFatal("basedrive.dat kan niet worden geschreven");
        }
    }
    ~ShellFixture()
    {
        shell.reset();
        // A fixture made before this one went away keeps its own home: the drive stays the
        // home folder, where the program makes books without asking.
        if (qgetenv("HOME") == home().toLocal8Bit())
            qputenv("HOME", savedHome);
    }

    QString programDirectory() const { return dir.path() + QStringLiteral("/config"); }
    // The drive is the home folder, where a first start makes the books without asking.
    QString home() const { return drive(); }
    QString drive() const { return dir.path() + QStringLiteral("/drive"); }

    bool start()
    {
        shell = std::make_unique<Shell>(*settings, dialogs);
        return shell->start();
    }
    MainWindow& mainWindow() { return shell->mainWindow(); }
    template <typename T> T* child(const QString& name) { return mainWindow().findChild<T*>(name); }
};
