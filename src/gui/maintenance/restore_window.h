#pragma once

#include "gui/app/page.h"

class ColourButton;
class DirectoryChooser;
class QLabel;
class QListWidget;
class QProgressBar;

// "Restore (terugzetten) bestanden": puts a backup's fondirex.abs in the place of the
// administration, after checking it; the replaced books are kept beside it.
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
