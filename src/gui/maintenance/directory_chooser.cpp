/*
 * A folder tree over the whole file system that tracks one chosen folder. Clicks, double-clicks
 * and activation all go through setDirectory, which accepts only existing folders, selects and
 * expands them, and emits directoryChanged only when the cleaned absolute path differs. setRefused
 * colours the list background red or its normal colour and keeps the flag. reread rebuilds the
 * model and reselects the current folder.
 */
#include "gui/maintenance/directory_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

#include "core/settings/colour_scheme_record.h"

namespace {
constexpr int ListColour = 16248558; // the list's light colour, as a Windows colour value
constexpr int RefusedColour = 255;   // red
} // namespace

DirectoryChooser::DirectoryChooser(QWidget* parent) : QTreeView(parent)
{
    setObjectName(QStringLiteral("DirectoryListBox1"));
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    setModel(m_model);
    // Only the name column stays visible.
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setToolTip(QStringLiteral("Kies de gewenste map door te klikken of te dubbelklikken"));
    setMinimumSize(260, 220);
    setAutoFillBackground(true);
    setRefused(false);
    connect(this, &QTreeView::clicked, this, &DirectoryChooser::choose);
    connect(this, &QTreeView::doubleClicked, this, &DirectoryChooser::choose);
    connect(this, &QTreeView::activated, this, &DirectoryChooser::choose);
}

bool DirectoryChooser::setDirectory(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return false;
    // Cleaning makes different spellings of one folder compare equal, so the same folder does not
    // emit again.
    const QString cleaned = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex index = m_model->index(cleaned);
    // A folder the model cannot index is still taken as the chosen one, but is not selected in the
    // tree.
    if (index.isValid()) {
        setCurrentIndex(index);
        scrollTo(index, QAbstractItemView::PositionAtCenter);
        expand(index);
    }
    if (cleaned != m_directory) {
        m_directory = cleaned;
        emit directoryChanged(m_directory);
    }
    return true;
}

void DirectoryChooser::choose(const QModelIndex& index)
{
    if (index.isValid())
        setDirectory(m_model->filePath(index));
}

void DirectoryChooser::setRefused(bool refused)
{
    m_refused = refused;
    QPalette colours = palette();
    colours.setColor(QPalette::Base,
                     ColourSchemeRecord::toQColor(refused ? RefusedColour : ListColour));
    setPalette(colours);
}

void DirectoryChooser::reread()
{
    const QString shown = m_directory;
    // The root path is cleared and set again so that a folder just made shows in the tree.
    m_model->setRootPath(QString());
    m_model->setRootPath(QDir::rootPath());
    // The path is unchanged, so setDirectory emits nothing and only reselects it.
    if (!shown.isEmpty())
        setDirectory(shown);
}
