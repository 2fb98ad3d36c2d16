#pragma once

#include "core/app/single_instance_guard.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "gui/app/navigator.h"
#include "gui/app/page_context.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>

class ApplicationFrame;
class Dialogs;
class MainWindow;
class Page;
class ProcessedNotice;
class Settings;
class SplashWindow;
struct WindowCatalogueEntry;

// The running program: the shared data module and ledger, the frame with its pages and
// every window and report that exists once. Start-up and shutdown run here. It is the
// windows' navigator: they open each other by form name through it.
class Shell : public QObject, public Navigator
{
    Q_OBJECT
public:
    static constexpr const char* ApplicationTitle = "Vozeviroruvodedavaro";
    static constexpr const char* AlreadyRunningText = "Het programma is reeds actief";

    // Every window asks its questions through `dialogs`.
    Shell(Settings& settings, Dialogs& dialogs, QObject* parent = nullptr);
    ~Shell() override;

    // Splash, title, main window, single-instance guard, every window in creation order,
    // then the main window is shown. False for a refused second copy, which has shown its
    // message and should end.
    bool start();
    // The main window's close handler: deactivates the tables.
    void shutdown();
    // Closes the shown windows back to the main window and then the main window itself, as
    // their close boxes would: without the backup question.
    void endProgram();

    Settings& settings() { return m_settings; }
    DataModule& data() { return m_data; }
    Ledger& ledger() { return m_ledger; }
    // What every window is made with.
    PageContext& context() { return m_context; }
    ApplicationFrame& frame() { return *m_frame; }
    MainWindow& mainWindow() { return *m_mainWindow; }
    SingleInstanceGuard& guard() { return m_guard; }
    int splashProgress() const { return m_splashProgress; }

    // The window or report with this form name, or nullptr when it does not exist.
    QObject* object(const QString& formName) const;
    template <typename T> T* find(const QString& formName) const
    {
        return qobject_cast<T*>(object(formName));
    }
    Page* page(const QString& formName) const;

    // Makes an object known under its form name (pages join the frame). The shell owns it.
    void registerObject(const QString& formName, QObject* object,
                        void (*launch)(Shell&, QObject&, Page&) = nullptr);
    // Whether `formName` can be opened: it exists and is a page or has a launcher.
    bool canLaunch(const QString& formName) const;

    // Navigator
    void open(const QString& formName, Page& from) override;
    void switchTo(const QString& formName, Page& from) override;
    void showHelp(const QString& heading, Page& from) override;
    void flashNotice(Page& from, bool placed) override;
    QString title() const override;

signals:
    // The main window finished its first show sequence.
    void started();

private:
    void createMainWindow();
    bool claimSingleInstance();
    void createFromCatalogue(const WindowCatalogueEntry& entry);
    void advanceSplash(int step);

    Settings& m_settings;
    DataModule m_data;
    Ledger m_ledger{m_data};
    PageContext m_context;
    SingleInstanceGuard m_guard;
    ApplicationFrame* m_frame = nullptr;
    MainWindow* m_mainWindow = nullptr;
    std::unique_ptr<SplashWindow> m_splash;
    int m_splashProgress = 0;
    QHash<QString, QPointer<QObject>> m_objects;
    QHash<QString, void (*)(Shell&, QObject&, Page&)> m_launchers;
};
