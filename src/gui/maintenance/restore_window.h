#pragma once

#include "gui/app/page.h"

class ColourButton;
class DirectoryChooser;
class QLabel;
class QListWidget;
class QProgressBar;

// "Restore (terugzetten) bestanden": puts a backup's fondirex.abs and the files listed
// beside it in the place of the administration, after checking it and asking; the replaced
// files are kept beside them.
class RestoreWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm18";
    explicit RestoreWindow(PageContext& context, QWidget* parent = nullptr);

    DirectoryChooser* directoryList() const { return m_directories; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildContent();
    QWidget* buildStartColumn(QWidget* parent);
    void directoryChanged(const QString& directory);
    void showCounts();
    void start();
    // Names the backup and the administration it replaces; true when the treasurer agrees.
    bool confirmed(const QString& source);

    QString m_remembered; // the folder shown when the window last closed, for this run
    QLabel* m_header = nullptr;
    DirectoryChooser* m_directories = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_fileCount = nullptr;
    QLabel* m_selectedCount = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_done = nullptr;
    ColourButton* m_start = nullptr;
};
