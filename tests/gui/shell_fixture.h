#pragma once

#include "core/app/app_state.h"
#include "core/settings/settings.h"
#include "gui/app/application_frame.h"
#include "gui/app/file_dialog.h"
#include "gui/app/message_box.h"
#include "gui/app/standard_dialogs.h"
#include "gui/shell/main_window.h"
#include "gui/shell/shell.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A program directory and a drive in a temporary directory, and a started shell on them.
// Everything is removed again when the fixture goes out of scope.
struct ShellFixture
{
    QTemporaryDir dir;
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
        MessageBox::clearAnswers();
        FileDialog::clearFileNames();
        StandardDialogs::clearChoices();
    }
    ~ShellFixture()
    {
        shell.reset();
        MessageBox::clearAnswers();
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
        shell = std::make_unique<Shell>(*settings);
        return shell->start();
    }
    MainWindow& mainWindow() { return shell->mainWindow(); }
    template <typename T> T* child(const QString& name) { return mainWindow().findChild<T*>(name); }
};
