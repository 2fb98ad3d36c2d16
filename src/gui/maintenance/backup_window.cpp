/*
 * Builds the backup page: a folder tree with that folder's *.abs files beside it, a box and button
 * for making a subfolder, and a start column with database size, free space, a progress gauge and
 * a done label. Every folder change goes through directoryChanged, which refuses administration
 * folders by colouring the tree red and disabling Start and New folder. start() stores the target
 * as the last backup folder, writes the options and copies the database through
 * AdministrationBackup::make. On success it clears the change tracker and refreshes the file list
 * and free space.
 */
#include "gui/maintenance/backup_window.h"

#include "core/settings/private_files.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/app/change_tracker.h"
#include "core/backup/administration_backup.h"
#include "core/settings/settings.h"
#include "gui/app/navigator.h"
#include "gui/maintenance/backup_folder_view.h"
#include "gui/maintenance/directory_chooser.h"
#include "gui/widgets/colour_button.h"

BackupWindow::BackupWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Backup (veiligstellen) bestanden"),
           QStringLiteral("3.1 BACKUP"), parent)
{
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
    connect(m_directories, &DirectoryChooser::directoryChanged, this,
            &BackupWindow::directoryChanged);
    connect(m_newDirectory, &QPushButton::clicked, this, &BackupWindow::makeDirectory);
    connect(m_start, &QPushButton::clicked, this, &BackupWindow::start);
}

QWidget* BackupWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_header = boldLabel(QString(), content);
    m_header->setObjectName(QStringLiteral("headerLabel"));
    column->addWidget(m_header);
    column->addWidget(boldLabel(QStringLiteral("Backuppen administratie"), content));
    column->addWidget(boldLabel(QStringLiteral("Kies de juiste drive en map !"), content));
    auto* destination = new QHBoxLayout;
    destination->addWidget(boldLabel(QStringLiteral("Bestemming "), content));
    m_destination = boldLabel(QStringLiteral("Nog niet gekozen"), content);
    m_destination->setObjectName(QStringLiteral("Label5"));
    destination->addWidget(m_destination, 1);
    column->addLayout(destination);
    auto* row = new QHBoxLayout;
    row->addWidget(buildChoiceColumn(content), 1);
    row->addWidget(buildStartColumn(content));
    column->addLayout(row, 1);
    return content;
}

QWidget* BackupWindow::buildChoiceColumn(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("Klik de juiste map aan"), widget));
    auto* lists = new QHBoxLayout;
    m_directories = new DirectoryChooser(widget);
    lists->addWidget(m_directories, 2);
    m_files = new QListWidget(widget);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setToolTip(QStringLiteral("Databasefiles (*.abs)"));
    m_files->setSelectionMode(QAbstractItemView::NoSelection);
    m_files->setMaximumWidth(200);
    lists->addWidget(m_files, 1);
    column->addLayout(lists, 1);
    auto* newFolder = new QHBoxLayout;
    auto* explanation = new QLabel(QStringLiteral("waar de nieuwe map\nmoet komen\nVul de nieuwe "
                                                  "mapnaam in"),
                                   widget);
    newFolder->addWidget(explanation);
    m_newName = new QLineEdit(widget);
    m_newName->setObjectName(QStringLiteral("Edit1"));
    newFolder->addWidget(m_newName, 1);
    m_newDirectory = new ColourButton(QStringLiteral(" Nieuwe map "), widget);
    m_newDirectory->setObjectName(QStringLiteral("SRColorButton2"));
    newFolder->addWidget(m_newDirectory);
    column->addLayout(newFolder);
    return widget;
}

QWidget* BackupWindow::buildStartColumn(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Alle tabellen (1 bestand)"), widget);
    auto* size = new QHBoxLayout(group);
    m_size = boldLabel(QStringLiteral("0"), group);
    m_size->setObjectName(QStringLiteral("Label9"));
    size->addWidget(m_size);
    size->addWidget(new QLabel(QStringLiteral("Bytes"), group));
    size->addStretch(1);
    column->addWidget(group);
    m_freeSpace = new QLabel(widget);
    m_freeSpace->setObjectName(QStringLiteral("Label10"));
    column->addWidget(m_freeSpace);
    m_gauge = new QProgressBar(widget);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setRange(0, 100);
    m_gauge->setValue(0);
    column->addWidget(m_gauge);
    m_start = postButton(QStringLiteral("Start   "), widget);
    m_start->setEnabled(true);
    column->addWidget(m_start, 0, Qt::AlignLeft);
    m_done = boldLabel(QStringLiteral("Administratie is veiliggesteld"), widget);
    m_done->setObjectName(QStringLiteral("Label11"));
    m_done->hide();
    column->addWidget(m_done);
    column->addStretch(1);
    return widget;
}

void BackupWindow::onShow()
{
    refreshTitle();
    m_header->setText(context().navigator.title());
    m_done->hide();
    m_gauge->setValue(0);
    // setDirectory ignores an empty or missing folder, so the last existing one of the drive, this
    // run's remembered folder and the stored last backup folder is shown.
    m_directories->setDirectory(m_settings.location().DriveText);
    m_directories->setDirectory(m_remembered);
    m_directories->setDirectory(m_settings.options().LastBackupDirectory);
    // setDirectory emits only when the folder changes, so this direct call keeps texts and button
    // states current when the window reopens on the same folder.
    directoryChanged(m_directories->directory());
    m_size->setText(BackupFolderView::sizeText(m_settings.DatabaseFile()));
    m_directories->setFocus();
}

void BackupWindow::onClose()
{
    m_remembered = m_directories->directory();
}

void BackupWindow::directoryChanged(const QString& directory)
{
    m_destination->setText(directory.isEmpty() ? QStringLiteral("Nog niet gekozen") : directory);
    // A folder that isAdministrationDirectory reports for the drive text is refused: the tree
    // turns red and Start and New folder are disabled, as they also are with no folder chosen.
    const bool own =
        AdministrationBackup::isAdministrationDirectory(directory, m_settings.location().DriveText);
    m_directories->setRefused(own);
    m_start->setEnabled(!own && !directory.isEmpty());
    m_newDirectory->setEnabled(!own && !directory.isEmpty());
    BackupFolderView::fillList(m_files, directory);
    m_freeSpace->setText(BackupFolderView::freeSpaceText(directory));
}

void BackupWindow::makeDirectory()
{
    const QString name = m_newName->text().trimmed();
    if (name.isEmpty())
        return;
    // The new folder is made inside the folder the tree currently shows.
    const QString path = QDir(m_directories->directory()).filePath(name);
    // The typed name is cleared whether or not the folder can be made.
    m_newName->clear();
    // A name with a slash is refused, so only a single level below the shown folder is made.
    if (name.contains(QLatin1Char('/')) || !PrivateFiles::makeDirectory(path)) {
        reportFailure(QStringLiteral("De map %1 kan niet worden aangemaakt.").arg(path));
        return;
    }
    // The model is reread so the new folder appears before it is selected; selecting it emits
    // directoryChanged, which refreshes the page.
    m_directories->reread();
    m_directories->setDirectory(path);
}

void BackupWindow::start()
{
    m_gauge->setValue(0);
    m_done->hide();
    const QString target = m_directories->directory();
    // Repeats the rule behind the disabled Start button.
    if (target.isEmpty() || m_directories->isRefused())
        return;
    // The folder is cut to the options record's capacity before it is stored.
    m_settings.options().LastBackupDirectory =
        target.left(OptionsRecord::LastBackupDirectoryCapacity);
    // A failed options write stops here, and no backup is made.
    if (!runAction([this] { return m_settings.writeOptions(); }))
        return;
    m_gauge->setValue(10);
    const Result made = runAction(
        [this, target] { return AdministrationBackup::make(m_settings.DatabaseFile(), target); });
    if (!made) {
        // On failure the gauge returns to 0 and the done label stays hidden.
        m_gauge->setValue(0);
        return;
    }
    // The tracker is cleared only after a successful copy.
    context().changes.clear(); // the books as they are now are safe
    m_gauge->setValue(100);
    BackupFolderView::fillList(m_files, target);
    m_freeSpace->setText(BackupFolderView::freeSpaceText(target));
    m_done->show();
}
