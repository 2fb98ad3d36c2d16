#pragma once

#include <QTreeView>

class QFileSystemModel;

// The folders of the computer as one tree, standing in for a drive list beside a directory
// list: a click chooses a folder. A folder that must not be chosen turns the list red.
class DirectoryChooser : public QTreeView
{
    Q_OBJECT
public:
    explicit DirectoryChooser(QWidget* parent = nullptr);

    QString directory() const { return m_directory; }
    // Shows and chooses `path` when it is a folder; false (and nothing changes) otherwise.
    bool setDirectory(const QString& path);
    // Red (255) for a folder that is refused, else the list's own light colour.
    void setRefused(bool refused);
    bool isRefused() const { return m_refused; }
    // Reads the folders again, after one was made.
    void reread();

signals:
    void directoryChanged(const QString& directory);

private:
    void choose(const QModelIndex& index);

    QFileSystemModel* m_model = nullptr;
    QString m_directory;
    bool m_refused = false;
};
