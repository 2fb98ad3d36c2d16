/*
 * Static file dialogs with a queue that tests fill in advance. Each call first records its caption
 * and directory. It then takes the next queued name if there is one, and otherwise opens Qt's
 * dialog. The queue and the record are one static shared by all three dialog kinds, so queued
 * names are used in call order, whichever kind asks.
 */
#include "gui/app/file_dialog.h"

#include <QFileDialog>
#include <QQueue>

namespace {
struct FileDialogLog
{
    QQueue<QString> names;
    QString lastCaption;
    QString lastDirectory;
};

FileDialogLog& fileDialogLog()
{
    // Built on first use and kept for the whole run, so names queued by one test remain until
    // cleared.
    static FileDialogLog log;
    return log;
}
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter)
{
    QString name;
    if (takeQueued(caption, directory, name))
        return name;
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter)
{
    QString name;
    if (takeQueued(caption, directory, name))
        return name;
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString FileDialog::getExistingDirectory(QWidget* parent, const QString& caption,
                                         const QString& directory)
{
    QString name;
    if (takeQueued(caption, directory, name))
        return name;
    return QFileDialog::getExistingDirectory(parent, caption, directory);
}

void FileDialog::setNextFileName(const QString& fileName)
{
    fileDialogLog().names.enqueue(fileName);
}

void FileDialog::clearFileNames()
{
    // Resets the queue and the last caption and directory together.
    fileDialogLog() = FileDialogLog();
}

int FileDialog::pendingFileNames()
{
    return int(fileDialogLog().names.size());
}

QString FileDialog::lastCaption()
{
    return fileDialogLog().lastCaption;
}

QString FileDialog::lastDirectory()
{
    return fileDialogLog().lastDirectory;
}

bool FileDialog::takeQueued(const QString& caption, const QString& directory, QString& fileName)
{
    FileDialogLog& log = fileDialogLog();
    // Recorded before the queue is checked, so a test can also see what a dialog that really
    // opened was asked.
    log.lastCaption = caption;
    log.lastDirectory = directory;
    if (log.names.isEmpty())
        return false;
    fileName = log.names.dequeue();
    return true;
}
