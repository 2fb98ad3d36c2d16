/*
 * Runs the program's start-up, keeps the windows and reports it has made, and navigates between
 * them. start shows the splash and makes the frame and main window, then claims the
 * single-instance guard before anything else is shown. Every other window or report is made from
 * its descriptor on first request. It is then adopted: named, parented or added to the frame, and
 * coloured. It stays in m_objects under its form name. open and switchTo first check whether the
 * archived year shown forbids the target. open then runs the row's launcher, opens a page with its
 * payload, or previews a report.
 */
#include "gui/shell/shell.h"

#include "core/settings/settings.h"
#include "gui/app/application_frame.h"
#include "gui/app/dialogs.h"
#include "gui/app/page.h"
#include "gui/app/processed_notice.h"
#include "gui/app/window_payload.h"
#include "gui/maintenance/help_viewer_window.h"
#include "gui/overviews/report_preview_dialog.h"
#include "gui/shell/administration_colour.h"
#include "gui/shell/archive_windows.h"
#include "gui/shell/main_window.h"
#include "gui/shell/splash_window.h"
#include "gui/shell/window_descriptors.h"
#include "report/banded_report.h"
#include "report/definitions/letter_report.h"

#include <QApplication>

// The pictures and the shipped manual live in the static gui library, whose resource
// initialiser the linker would otherwise leave out.
static void initialiseResources()
{
    Q_INIT_RESOURCE(fondirex);
}

// m_context is built from m_data, m_ledger and m_settings, which are declared before it and so are
// already constructed.
Shell::Shell(Settings& settings, Dialogs& dialogs, QObject* parent)
    : QObject(parent),
      m_settings(settings), m_context{m_data, m_ledger, m_settings, *this, m_data.changes, dialogs},
      m_guard(settings.ProgramDirectory())
{
    m_data.setExclusive(true);
    m_data.setAskBeforeCreating(true);
    initialiseResources();
}

Shell::~Shell()
{
    // Pages go with the frame; the other top-level windows and the reports after it.
    delete m_frame;
    // Entries whose object was deleted with the frame are null by now through QPointer, and
    // deleting null does nothing.
    for (const QPointer<QObject>& object : std::as_const(m_objects))
        delete object.data();
}

bool Shell::start()
{
    m_splash = std::make_unique<SplashWindow>();
    m_splash->show();
    m_splash->repaint();
    // The gauge moves 2 steps before the main window is built and jumps to its maximum afterwards.
    advanceSplash(2);
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(ApplicationTitle));
    createMainWindow();
    // The guard is claimed only after the main window exists, because a successful claim calls its
    // prepareFirstStart.
    const bool running = claimSingleInstance();
    advanceSplash(SplashWindow::GaugeMaximum);
    m_splash.reset();
    // On refusal the splash is already gone and the frame was never shown.
    if (!running)
        return false;

    // Sizes the frame to the main window and puts it in the middle of the screen.
    m_frame->showPage(m_mainWindow);
    // claimSingleInstance returned true, so m_secondCopy can only have been set during showPage,
    // through markSecondCopy.
    if (m_secondCopy) {
        // The books were open in a program with another settings folder.
        m_frame->hide();
        return false;
    }
    m_frame->show();
    emit started();
    return true;
}

void Shell::shutdown()
{
    // A second copy closes no tables.
    if (m_secondCopy)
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
    // Registered under its own form name, so existing and object find the main window like any
    // other.
    m_objects.insert(WindowId::of<MainWindow>().name(), m_mainWindow);
}

bool Shell::claimSingleInstance()
{
    // There are three outcomes. If the guard is claimed, first-start preparation runs. If it names
    // something unwritable, an error is shown and m_secondCopy stays false. Otherwise another copy
    // is running: m_secondCopy is set, so shutdown leaves the tables alone.
    if (m_guard.acquire()) {
        m_mainWindow->prepareFirstStart();
        return true;
    }
    if (const QString unwritable = m_guard.unwritable(); !unwritable.isEmpty()) {
        m_context.dialogs.error(nullptr, unwritable);
        return false;
    }
    m_secondCopy = true;
    m_context.dialogs.information(nullptr, QString::fromLatin1(AlreadyRunningText));
    return false;
}

QObject* Shell::make(const WindowDescriptor& descriptor)
{
    // A row without a creator yields null and registers nothing.
    if (!descriptor.create)
        return nullptr;
    QObject* object = descriptor.create(*this);
    adopt(descriptor, object);
    return object;
}

void Shell::adopt(const WindowDescriptor& descriptor, QObject* object)
{
    if (!object)
        return;
    // A name the creator set is kept; only an unnamed object takes the form name.
    if (object->objectName().isEmpty())
        object->setObjectName(descriptor.id.name());
    // Pages go to the frame, other widgets keep their own parent, and plain objects become
    // children of the shell. Each is registered and replaces any earlier entry under that form
    // name, which is how registerObject puts an object made elsewhere in its place.
    if (auto* page = qobject_cast<Page*>(object))
        m_frame->addPage(page);
    else if (!object->isWidgetType())
        object->setParent(this);
    m_objects.insert(descriptor.id.name(), object);
    // A colour chosen before this object existed is applied now; while no colour has been chosen,
    // nothing is painted.
    if (descriptor.coloured && m_colour)
        AdministrationColour::paint(*object, *m_colour);
}

void Shell::advanceSplash(int step)
{
    // The stored progress is capped, so 2 plus GaugeMaximum stores GaugeMaximum; the splash itself
    // receives the raw step.
    m_splashProgress = qMin(int(SplashWindow::GaugeMaximum), m_splashProgress + step);
    if (m_splash)
        m_splash->advance(step);
}

QObject* Shell::existing(WindowId id) const
{
    // An unknown name and a deleted object both give null.
    return m_objects.value(id.name()).data();
}

QObject* Shell::object(WindowId id)
{
    if (QObject* made = existing(id))
        return made;
    const WindowDescriptor* descriptor = WindowDescriptors::of(id);
    // An object not made yet whose id has no descriptor gives null.
    return descriptor ? make(*descriptor) : nullptr;
}

QObject* Shell::object(const QString& formName)
{
    const WindowDescriptor* descriptor = WindowDescriptors::named(formName);
    return descriptor ? object(descriptor->id) : nullptr;
}

Page* Shell::page(const QString& formName)
{
    return qobject_cast<Page*>(object(formName));
}

void Shell::registerObject(const QString& formName, QObject* object)
{
    if (const WindowDescriptor* descriptor = WindowDescriptors::named(formName))
        adopt(*descriptor, object);
}

bool Shell::canLaunch(WindowId id) const
{
    // An object already made counts even without a creator, such as the main window or a
    // registered object.
    if (existing(id))
        return true;
    const WindowDescriptor* descriptor = WindowDescriptors::of(id);
    return descriptor && descriptor->create;
}

void Shell::applyAdministrationColour(const QColor& colour)
{
    m_colour = colour;
    for (const WindowDescriptor& descriptor : WindowDescriptors::all()) {
        if (QObject* window = existing(descriptor.id); window && descriptor.coloured)
            AdministrationColour::paint(*window, colour);
    }
}

void Shell::open(const QString& formName, Page& from)
{
    if (const WindowDescriptor* descriptor = WindowDescriptors::named(formName))
        open(descriptor->id, from, WindowPayload{});
}

bool Shell::mayOpenNow(WindowId id, Page& from)
{
    // Outside the archive view every window may open. Inside it, only those ArchiveWindows allows
    // may open, and any other gets a refusal naming the archived year.
    if (!m_archiveView.isShown() || ArchiveWindows::mayOpen(id))
        return true;
    from.dialogs().information(&from, ArchiveWindows::refusal(m_archiveView.year()));
    return false;
}

void Shell::open(WindowId id, Page& from, const WindowPayload& payload)
{
    if (!mayOpenNow(id, from))
        return;
    // The target is made here if needed, even when a launcher then fills and previews it.
    QObject* target = object(id);
    if (!target)
        return;
    if (const WindowDescriptor* descriptor = WindowDescriptors::of(id);
        descriptor && descriptor->launch) {
        // A launcher takes over entirely, and the payload is not passed to it.
        descriptor->launch(*this, *target, from);
        return;
    }
    // An object that is neither a page nor a banded report is made, but nothing is shown.
    if (Page* targetPage = qobject_cast<Page*>(target)) {
        targetPage->receive(payload);
        from.openPage(*targetPage);
    } else if (auto* report = qobject_cast<BandedReport*>(target)) {
        // The letters are merged with what the mailing's opener handed on, as the e-mail is.
        if (auto* letters = qobject_cast<LetterReport*>(report))
            letters->setExtras(payload.mailingSelection);
        ReportPreviewDialog::previewOrExplain(*report, from);
    }
}

void Shell::switchTo(WindowId id, Page& from)
{
    if (!mayOpenNow(id, from))
        return;
    // switchTo always hands an empty payload and, unlike open, never runs a launcher or previews a
    // report; a target that is not a page is made but not shown.
    if (auto* target = qobject_cast<Page*>(object(id))) {
        target->receive(WindowPayload{});
        from.switchToPage(*target);
    }
}

void Shell::showHelp(const QString& heading, Page& from)
{
    if (auto* viewer = find<HelpViewerWindow>(WindowId::of<HelpViewerWindow>()))
        viewer->showHeading(heading, from);
}

void Shell::flashNotice(Page& from, bool placed)
{
    auto* notice = find<ProcessedNotice>(WindowId::of<ProcessedNotice>());
    if (!notice)
        return;
    // A placed notice appears at 300,300 in from's coordinates, mapped to the screen.
    if (placed)
        notice->showAt(from.mapToGlobal(QPoint(300, 300)));
    else
        notice->showUnplaced();
}

QString Shell::title() const
{
    // Before the main window exists, the title is built from the association name in the settings.
    return m_mainWindow ? m_mainWindow->caption()
                        : QStringLiteral("Administratie van ") + m_settings.AssociationName();
}
