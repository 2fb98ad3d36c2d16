#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include "gui/app/page.h"

class ColourButton;
class CreditorSettingsPage;
class DirectoryChooser;
class GradientPanel;
class InvoiceSettingsPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// "Instellingen": the book year, the amount format, the colour and names of the
// administrations, the association's name, how long archives of closed years are kept, the logo,
// the mail sender, the place of the databases, the direct-debit creditor and what invoices say.
// Most settings are stored when the window closes; colours, logo and place have buttons of their
// own.
class SettingsWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm21";
    explicit SettingsWindow(PageContext& context, QWidget* parent = nullptr);

    // Shows the first page with the cursor in the association's name.
    void showAssociationName();
    DirectoryChooser* directoryList() const { return m_directories; }

protected:
    void onShow() override;
    void onClose() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildColourGroup(QWidget* parent);
    QWidget* buildNamesGroup(QWidget* parent);
    QWidget* buildLogoPage();
    QWidget* buildMailPage();
    QWidget* buildDatabasePage();
    QLineEdit* mailBox(const char* name, int capacity, QWidget* parent);

    void showColour(const QColor& colour);
    void saveColours();
    void loadLogo();
    void transferLogo();
    void showCurrentLogo();
    void readMailSettings();
    void saveLocation();
    void storeOnClose();
    // The mail boxes as typed into the settings in memory: the test window tries these.
    void keepTypedMail();

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_month = nullptr;
    QCheckBox* m_dutchAmounts = nullptr;
    QLineEdit* m_associationName = nullptr;
    QSpinBox* m_retentionYears = nullptr;
    GradientPanel* m_preview = nullptr;
    QColor m_previewColour;
    QList<QLineEdit*> m_names;
    QLabel* m_newLogo = nullptr;
    QLabel* m_currentLogo = nullptr;
    QImage m_newPicture;
    QString m_newExtension;
    QCheckBox* m_printLogo = nullptr;
    QCheckBox* m_printLeft = nullptr;
    QCheckBox* m_printRight = nullptr;
    QList<QLineEdit*> m_mail;
    DirectoryChooser* m_directories = nullptr;
    QLineEdit* m_location = nullptr;
    CreditorSettingsPage* m_collection = nullptr;
    InvoiceSettingsPage* m_invoices = nullptr;
};
