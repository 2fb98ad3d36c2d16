#pragma once

#include "core/app/single_instance_guard.h"
#include "core/archiveview/archived_year_view.h"
#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "gui/app/navigator.h"
#include "gui/app/page_context.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class ApplicationFrame;
class Dialogs;
class MainWindow;
class Page;
class Settings;
class SplashWindow;
struct WindowDescriptor;

// The running program: the shared data module and ledger, the frame with its pages, and the
// windows and reports made so far. Start-up and shutdown run here. It is the windows'
// navigator: they open each other by id through it.
//
// Start-up makes only the main window. Every other window or report is made the first time it
// is asked for (opened, or looked up) from its row in the descriptor table and then kept for
// the rest of the run, so a window keeps what the treasurer chose in it between two visits
// and a print handed to a window stays the one the tests and the window share.
class Shell : public QObject, public Navigator
{
    Q_OBJECT
public:
    static constexpr const char* ApplicationTitle = "Fondirex";
    static constexpr const char* AlreadyRunningText = "Het programma is reeds actief";

    // Every window asks its questions through `dialogs`.
    Shell(Settings& settings, Dialogs& dialogs, QObject* parent = nullptr);
    ~Shell() override;

    // Splash, title, main window and single-instance guard, then the main window is shown.
    // False for a refused second copy, which has shown its message, made nothing else and
    // should end.
    bool start();
    // The main window's close handler: deactivates the tables.
    void shutdown();
    // Closes the shown windows back to the main window and then the main window itself, as
    // their close boxes would: without the backup question.
    void endProgram();
    // Another copy of the program was running: this one shows nothing and ends.
    bool isSecondCopy() const { return m_secondCopy; }
    // The books turned out to be open in another program (found when they are opened).
    void markSecondCopy() { m_secondCopy = true; }

    Settings& settings() { return m_settings; }
    DataModule& data() { return m_data; }
    Ledger& ledger() { return m_ledger; }
    // Which year the windows show: the current books or an archived year, read-only.
    ArchivedYearView& archiveView() { return m_archiveView; }
    // What every window is made with.
    PageContext& context() { return m_context; }
    ApplicationFrame& frame() { return *m_frame; }
    MainWindow& mainWindow() { return *m_mainWindow; }
    SingleInstanceGuard& guard() { return m_guard; }
    int splashProgress() const { return m_splashProgress; }

    // The window or report, made now if it was not made yet; nullptr when the form name is
    // unknown or its row has no creator.
    QObject* object(WindowId id);
    QObject* object(const QString& formName);
    template <typename T> T* find(WindowId id) { return qobject_cast<T*>(object(id)); }
    template <typename T> T* find(const QString& formName)
    {
        return qobject_cast<T*>(object(formName));
    }
    Page* page(const QString& formName);
    // The window or report if it was made already; never makes one.
    QObject* existing(WindowId id) const;

    // Puts an object made elsewhere in the place of `formName`'s (a test's stand-in page). The
    // shell owns it.
    void registerObject(const QString& formName, QObject* object);
    // Whether `id` can be opened: it exists or its row can make it.
    bool canLaunch(WindowId id) const;

    // The administration's colour, given to every coloured window made now or later.
    void applyAdministrationColour(const QColor& colour);

    // Opens the window with this form name from `from`, as a main-window button would.
    void open(const QString& formName, Page& from);

    // Navigator
    void open(WindowId id, Page& from, const WindowPayload& payload) override;
    void switchTo(WindowId id, Page& from) override;
    void showHelp(const QString& heading, Page& from) override;
    void flashNotice(Page& from, bool placed) override;
    QString title() const override;

signals:
    // The main window finished its first show sequence.
    void started();

private:
    void createMainWindow();
    bool claimSingleInstance();
    QObject* make(const WindowDescriptor& descriptor);
    void adopt(const WindowDescriptor& descriptor, QObject* object);
    void advanceSplash(int step);
    // False, after saying why, for a window that cannot open while an archive is shown.
    bool mayOpenNow(WindowId id, Page& from);

    Settings& m_settings;
    DataModule m_data;
    Ledger m_ledger{m_data};
    ArchivedYearView m_archiveView{m_data};
    PageContext m_context;
    SingleInstanceGuard m_guard;
    ApplicationFrame* m_frame = nullptr;
    MainWindow* m_mainWindow = nullptr;
    std::unique_ptr<SplashWindow> m_splash;
    int m_splashProgress = 0;
    bool m_secondCopy = false;
    std::optional<QColor> m_colour;
    // By form name.
    QHash<QString, QPointer<QObject>> m_objects;
};
