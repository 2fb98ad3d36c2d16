/*
 * Restores a backup over the administration. The treasurer picks a folder in a directory tree, the
 * folder's files are listed, and Start replaces the database with the backup's database file. Each
 * folder choice goes through directoryChanged, which refuses the administration's own data folder,
 * enables Start and refills the list and counts. start checks the list, asks for confirmation,
 * closes all tables, runs the restore and reopens the tables. It then rereads the settings files
 * and records the folder as the last backup folder. The folder shown at closing is remembered for
 * as long as the program runs.
 */
#include "gui/maintenance/restore_window.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/backup/administration_backup.h"
#include "core/backup/administration_restore.h"
#include "core/data/data_module.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/navigator.h"
#include "gui/maintenance/backup_folder_view.h"
#include "gui/maintenance/directory_chooser.h"
#include "gui/widgets/colour_button.h"

RestoreWindow::RestoreWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Restore (terugzetten) bestanden"),
           QStringLiteral("3.2 RESTORE"), parent)
{
    // The frame's bottom row is built without its last-number field.
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
    // Each folder chosen in the tree refreshes the file list, the counts and whether Start is
    // allowed.
    connect(m_directories, &DirectoryChooser::directoryChanged, this,
            &RestoreWindow::directoryChanged);
    connect(m_files, &QListWidget::itemSelectionChanged, this, &RestoreWindow::showCounts);
    connect(m_start, &QPushButton::clicked, this, &RestoreWindow::start);
}

QWidget* RestoreWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = boldLabel(QString(), content);
    m_header->setObjectName(QStringLiteral("headerLabel"));
    column->addWidget(m_header);
    auto* row = new QHBoxLayout;
    m_directories = new DirectoryChooser(content);
    m_directories->setToolTip(QStringLiteral("Dubbelklik om van map te wisselen"));
    row->addWidget(m_directories, 2);
    m_files = new QListWidget(content);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setToolTip(QStringLiteral("Tabellen (*.abs)"));
    // MultiSelection lets a click add or remove an item without clearing the others.
    m_files->setSelectionMode(QAbstractItemView::MultiSelection);
    m_files->setMaximumWidth(200);
    row->addWidget(m_files, 1);
    row->addWidget(buildStartColumn(content));
    column->addLayout(row, 1);
    return content;
}

QWidget* RestoreWindow::buildStartColumn(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("aantal tabellen        :"), widget), 0, 0);
    m_fileCount = boldLabel(QStringLiteral("0"), widget);
    m_fileCount->setObjectName(QStringLiteral("Label3"));
    counts->addWidget(m_fileCount, 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("aantal geselecteerd"), widget), 1, 0);
    m_selectedCount = boldLabel(QStringLiteral("0"), widget);
    m_selectedCount->setObjectName(QStringLiteral("Label5"));
    counts->addWidget(m_selectedCount, 1, 1);
    column->addLayout(counts);
    column->addWidget(instructions(
        {QStringLiteral("Klik het database bestand aan"), QStringLiteral("Klik daarna op start")},
        widget));
    m_gauge = new QProgressBar(widget);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    column->addWidget(m_gauge);
    m_start = postButton(QStringLiteral("Start   "), widget);
    column->addWidget(m_start, 0, Qt::AlignLeft);
    m_done = boldLabel(QStringLiteral("Administratie is teruggezet"), widget);
    m_done->setObjectName(QStringLiteral("Label11"));
    m_done->hide();
    column->addWidget(m_done);
    column->addStretch(1);
    return widget;
}

void RestoreWindow::onShow()
{
    refreshTitle();
    m_done->hide();
    m_gauge->setValue(0);
    m_header->setText(context().navigator.title());
    // The three candidates come in rising precedence: the database drive, the folder shown when
    // the window last closed, and the last restored folder. Each accepted call replaces the folder
    // chosen before it.
    m_directories->setDirectory(m_settings.location().DriveText);
    m_directories->setDirectory(m_remembered);
    m_directories->setDirectory(m_settings.options().LastBackupDirectory);
    // Called directly, so the list, the counts and Start follow the shown folder even when no
    // change signal was sent.
    directoryChanged(m_directories->directory());
    m_directories->setFocus();
}

void RestoreWindow::onClose()
{
    m_remembered = m_directories->directory();
}

void RestoreWindow::directoryChanged(const QString& directory)
{
    // Restoring into the administration's own data folder is refused: the tree turns red and Start
    // is disabled, as it is for an empty folder.
    const bool own = AdministrationRestore::isOwnDirectory(directory, m_settings.DataDirectory());
    m_directories->setRefused(own);
    m_start->setEnabled(!own && !directory.isEmpty());
    BackupFolderView::fillList(m_files, directory);
    showCounts();
}

void RestoreWindow::showCounts()
{
    m_fileCount->setText(QString::number(m_files->count()));
    m_selectedCount->setText(QString::number(m_files->selectedItems().size()));
}

void RestoreWindow::start()
{
    m_gauge->setValue(0);
    m_done->hide();
    const QString source = m_directories->directory();
    // As the treasurer was told: the database file first, and chosen.
    if (m_files->selectedItems().isEmpty() || m_files->count() == 0 ||
        m_files->item(0)->text() != QLatin1String(AdministrationBackup::FileName))
        return;
    if (!confirmed(source))
        return;
    // The tables are closed before the database file is replaced, and they are reopened below
    // whatever the outcome.
    m_data.CloseAllTables();
    m_gauge->setValue(10);
    // The database file in the chosen folder is restored onto the administration's database file.
    const Result restored = runAction([this, source] {
        return AdministrationRestore::restore(AdministrationBackup::fileIn(source),
                                              m_settings.DatabaseFile());
    });
    // The books are opened again whatever happened: restored, or as they were.
    if (const Result opened = m_data.OpenAllTables(); !opened) {
        // When the tables cannot be reopened, that failure is reported and nothing else is done,
        // whether or not the restore succeeded.
        reportFailure(opened.error);
        return;
    }
    if (!restored) {
        // After a failed restore the gauge goes back to 0, and the settings and last backup folder
        // are left as they were.
        m_gauge->setValue(0);
        return;
    }
    // The settings files came back with the books; what is in memory is the replaced set.
    runAction([this] { return m_settings.readDataDirectoryFiles(false); });
    // The path is cut to the field's capacity: a longer path keeps only its first
    // LastBackupDirectoryCapacity characters.
    m_settings.options().LastBackupDirectory =
        source.left(OptionsRecord::LastBackupDirectoryCapacity);
    runAction([this] { return m_settings.writeOptions(); });
    // The books are now exactly the backup: there is nothing new to back up.
    context().changes.clear();
    m_gauge->setValue(100);
    m_done->show();
}

bool RestoreWindow::confirmed(const QString& source)
{
    // The question gives the backup file's modification time as day-month-year hours:minutes, so
    // the treasurer can tell which backup is meant.
    const QFileInfo backup(AdministrationBackup::fileIn(source));
    const QString question =
        QStringLiteral("De backup in %1 van %2 wordt teruggezet in de plaats van de administratie "
                       "in %3. De huidige gegevens worden ernaast bewaard (.voor-restore). "
                       "Doorgaan?")
            .arg(QDir::toNativeSeparators(source),
                 backup.lastModified().toString(QStringLiteral("dd-MM-yyyy HH:mm")),
                 QDir::toNativeSeparators(m_settings.DataDirectory()));
    // When the treasurer declines, start returns before anything is closed or changed.
    return dialogs().question(this, question, QStringLiteral("Backup terugzetten"));
}
