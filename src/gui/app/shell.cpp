/*
 * Owns the program's data module, ledger and window context, and creates each window and report at
 * start-up, registering each under its form name in m_objects. start() shows the splash, makes the
 * frame and main window, checks the single-instance guard, and creates the catalogue's windows
 * while the splash gauge advances. The navigation calls look objects up by form name and either
 * run a registered launcher, hand a page to Page::openPage(), or preview a report. The destructor
 * deletes the frame, then the registered objects still alive.
 */
#include "gui/app/shell.h"

#include "core/app/app_state.h"
#include "core/settings/settings.h"
#include "gui/app/application_frame.h"
#include "gui/app/dialogs.h"
#include "gui/app/main_window.h"
#include "gui/app/page.h"
#include "gui/app/processed_notice.h"
#include "gui/app/splash_window.h"
#include "gui/app/window_catalogue.h"
#include "gui/maintenance/help_viewer_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "report/banded_report.h"

#include <QApplication>

// The pictures and the shipped manual live in the static gui library, whose resource
// initialiser the linker would otherwise leave out.
static void initialiseResources()
{
    Q_INIT_RESOURCE(fondirex);
}

Shell::Shell(Settings& settings, Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      m_settings(settings), m_context{m_data, m_ledger, m_settings, *this, m_data.changes, dialogs},
      m_guard(settings.ProgramDirectory())
{
    initialiseResources();
}

Shell::~Shell()
{
    // Pages go with the frame; the other top-level windows and the reports after it.
    delete m_frame;
    // QPointer turns null once its object is deleted, so an object destroyed with the frame is not
    // deleted twice.
    for (const QPointer<QObject>& object : std::as_const(m_objects))
        delete object.data();
}

bool Shell::start()
{
    m_splash = std::make_unique<SplashWindow>();
    m_splash->show();
    m_splash->repaint();
    advanceSplash(2);
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    createMainWindow();
    // Checked after the main window exists, since a successful claim prepares its first start.
    const bool running = claimSingleInstance();
    createFromCatalogue(WindowCatalogue::spreadsheetWindow());
    // A refused copy drops the splash and returns without ever showing the frame.
    if (!running) {
        m_splash.reset();
        return false;
    }
    for (const WindowCatalogueEntry& entry : WindowCatalogue::entries())
        createFromCatalogue(entry);
    m_splash.reset();

    // Sizes the frame to the main window and puts it in the middle of the screen.
    m_frame->showPage(m_mainWindow);
    m_frame->show();
    emit started();
    return true;
}

void Shell::shutdown()
{
    // A refused second copy skips closing the tables.
    if (AppState::SecondInstance)
        return;
    // The settings files are closed after every read; only the tables stay open.
    m_data.CloseAllTables();
}

void Shell::endProgram()
{
    // Each window returns to its opener; the chain is short, but never trust it to end.
    for (int i = 0; i < 100 && m_frame->currentPage() != m_mainWindow; ++i) {
        if (!m_frame->currentPage() || !m_frame->currentPage()->closePage())
            break;
    }
    m_frame->close();
}

void Shell::createMainWindow()
{
    m_frame = new ApplicationFrame();
    m_frame->setWindowIcon(QIcon(QStringLiteral(":/fondirex.png")));
    m_mainWindow = new MainWindow(*this);
    m_frame->setHomePage(m_mainWindow);
    m_objects.insert(QStringLiteral("TForm1"), m_mainWindow);
}

bool Shell::claimSingleInstance()
{
    if (m_guard.acquire()) {
        m_mainWindow->prepareFirstStart();
        return true;
    }
    // A non-empty unwritable() message is shown as an error, and SecondInstance stays false in
    // that case.
    if (const QString unwritable = m_guard.unwritable(); !unwritable.isEmpty()) {
        m_context.dialogs.error(nullptr, unwritable);
        return false;
    }
    AppState::SecondInstance = true;
    m_context.dialogs.information(nullptr, QString::fromLatin1(AlreadyRunningText));
    return false;
}

void Shell::createFromCatalogue(const WindowCatalogueEntry& entry)
{
    // Entries without a create function still advance the gauge.
    if (entry.create)
        registerObject(QString::fromLatin1(entry.formName), entry.create(*this), entry.launch);
    advanceSplash(entry.gaugeStep);
}

void Shell::advanceSplash(int step)
{
    // Capped at GaugeMaximum: progress three short of it plus a step of 10 stops at the maximum,
    // while the splash itself is given the raw step.
    m_splashProgress = qMin(int(SplashWindow::GaugeMaximum), m_splashProgress + step);
    if (m_splash)
        m_splash->advance(step);
}

QObject* Shell::object(const QString& formName) const
{
    return m_objects.value(formName).data();
}

Page* Shell::page(const QString& formName) const
{
    return qobject_cast<Page*>(object(formName));
}

void Shell::registerObject(const QString& formName, QObject* object,
                           void (*launch)(Shell&, QObject&, Page&))
{
    if (!object)
        return;
    // A name the object already carries wins over the form name.
    if (object->objectName().isEmpty())
        object->setObjectName(formName);
    // Pages join the frame and non-widget objects are parented to the shell; other widgets stay
    // top-level and are deleted through m_objects in the destructor.
    if (auto* page = qobject_cast<Page*>(object))
        m_frame->addPage(page);
    else if (!object->isWidgetType())
        object->setParent(this);
    m_objects.insert(formName, object);
    // Registering a name again without a launcher removes the earlier one, so the latest
    // registration decides how the name opens.
    if (launch)
        m_launchers.insert(formName, launch);
    else
        m_launchers.remove(formName);
}

bool Shell::canLaunch(const QString& formName) const
{
    return m_launchers.contains(formName) || page(formName) != nullptr ||
           find<BandedReport>(formName) != nullptr;
}

void Shell::open(const QString& formName, Page& from)
{
    QObject* target = object(formName);
    if (!target)
        return;
    // A launcher takes precedence over the page and report cases.
    if (const auto launcher = m_launchers.value(formName)) {
        launcher(*this, *target, from);
        return;
    }
    // An object that is neither a page nor a report and has no launcher is ignored.
    if (Page* targetPage = qobject_cast<Page*>(target))
        from.openPage(*targetPage);
    else if (auto* report = qobject_cast<BandedReport*>(target))
        ReportPreviewDialog::previewOrExplain(*report, from);
}

void Shell::switchTo(const QString& formName, Page& from)
{
    if (Page* target = page(formName))
        from.switchToPage(*target);
}

void Shell::showHelp(const QString& heading, Page& from)
{
    if (auto* viewer = find<HelpViewerWindow>(QLatin1String(HelpViewerWindow::FormName)))
        viewer->showHeading(heading, from);
}

void Shell::flashNotice(Page& from, bool placed)
{
    auto* notice = find<ProcessedNotice>(QStringLiteral("TForm12"));
    // Without a registered notice nothing is shown.
    if (!notice)
        return;
    // (300, 300) in the page's coordinates, mapped to the screen.
    if (placed)
        notice->showAt(from.mapToGlobal(QPoint(300, 300)));
    else
        notice->showUnplaced();
}

QString Shell::title() const
{
    // Before the main window exists, the title is built from the settings' association name.
    return m_mainWindow ? m_mainWindow->caption()
                        : QStringLiteral("Administratie van ") + m_settings.AssociationName();
}
