#pragma once

#include "gui/app/page.h"

class ColourButton;
class DirectoryChooser;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;

// "Backup (veiligstellen) bestanden": writes the administration as fondirex.abs into a
// folder the treasurer picks, never into one of the administrations' own folders.
class BackupWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm17";
    explicit BackupWindow(PageContext& context, QWidget* parent = nullptr);

    DirectoryChooser* directoryList() const { return m_directories; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildContent();
    QWidget* buildChoiceColumn(QWidget* parent);
    QWidget* buildStartColumn(QWidget* parent);
    void directoryChanged(const QString& directory);
    void makeDirectory();
    void start();

    QString m_remembered; // the folder shown when the window last closed, for this run
    QLabel* m_header = nullptr;
    QLabel* m_destination = nullptr;
    DirectoryChooser* m_directories = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_newName = nullptr;
    ColourButton* m_newDirectory = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_freeSpace = nullptr;
    QProgressBar* m_gauge = nullptr;
    QLabel* m_done = nullptr;
    ColourButton* m_start = nullptr;
};
