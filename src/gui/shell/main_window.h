#pragma once

#include "core/app/show_sequence_outcome.h"
#include "core/feast_days.h"
#include "gui/app/page.h"

#include <QList>

class AdministrationSession;
class ButtonGroupFrame;
class ColourButton;
class GradientPanel;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class Shell;

// The program's hub: opens the current administration's tables each time it is shown,
// shows whether the ledger is in balance, the feast days and the association's logo,
// switches between the five administrations and opens every other window.
class MainWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm1";
    static constexpr const char* BackupQuestion =
        "Gegevens in financiële administratie zijn gewijzigd, backup maken?";
    static constexpr const char* BackupQuestionTitle = "Bevestiging";
    static constexpr const char* HelpHeading = "a.1 Doel van het programma";
    static constexpr const char* NewAdministrationText =
        "Nieuwe administratie aangemaakt: nog zonder boekingen.";

    explicit MainWindow(Shell& shell);
    ~MainWindow() override;

    // The year box: printed in the titles of the year reports, never a filter.
    QString reportYear() const;
    // The two check boxes beside "Grafiek 2": its bars and its running means.
    bool chartShowsBars() const;
    bool chartShowsMeans() const;
    // "Met <jaar-1> ernaast": the balance sheet and income statement print last year beside
    // this year. Only offered when last year's archive exists.
    bool comparesPreviousYear() const;

    // The rest of the creation handler, run once the single-instance guard let this copy
    // start: location settings, number format, DataChanged, feast days.
    void prepareFirstStart();
    // Enables the buttons whose window or report exists.
    void refreshButtons();

    // "Kies": switches to the administration chosen in the radio group.
    void chooseAdministration();
    // " Stop programma".
    void stopProgram();
    // The show sequence, as every time the window becomes visible.
    void runShowSequence();
    // Follows the archive view after it changed: the title, the ledger line, which buttons
    // work. Runs the show sequence when the current books are back.
    void followArchive();
    // "Terug naar het lopende jaar".
    void showCurrentYear();

    int chosenAdministration() const;
    void setChosenAdministration(int administration);
    QStringList administrationNames() const;
    const FeastDays& feastDays() const { return m_feastDays; }
    const ShowSequenceOutcome& lastOutcome() const { return m_outcome; }
    void showFeastDays(int year);

    QSize sizeHint() const override;

protected:
    void onShow() override;
    void onClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBody();
    QWidget* buildButtonGroups();
    QWidget* buildLedgerPanel();
    QWidget* buildFeastDays();
    QWidget* buildReportYear();
    QWidget* buildAdministrationChoice();
    QWidget* buildStatusBar();
    void buildLogo(QWidget* body);

    // True when the caller may go on; false when the user chose a backup.
    bool declineBackupOffer();
    void openBackup();
    void lightGroup(ButtonGroupFrame* group);
    void showOutcome(const ShowSequenceOutcome& outcome);
    void showStatusBar(const ShowSequenceOutcome& outcome);
    // The title and header name the association and the administration.
    void showIdentity(const QString& associationName);
    void showLedgerStatus(const LedgerStatus& status);
    void showNoConnection();
    void showArchive();
    void showAdministrationNames(const QStringList& names);
    void loadLogo(const QString& logoFile);
    void placeLogo();
    void toggleLogo();
    void toggleLogoTransparency();
    void openAssociationName();
    void offerPreviousYear();

    Shell& m_shell;
    std::unique_ptr<AdministrationSession> m_session;
    ShowSequenceOutcome m_outcome;
    FeastDays m_feastDays;

    GradientPanel* m_topBar = nullptr;
    GradientPanel* m_body = nullptr;
    QList<ButtonGroupFrame*> m_groups;
    QList<std::pair<ColourButton*, WindowId>> m_buttons;
    QLabel* m_ledgerLine = nullptr;
    ColourButton* m_currentYearButton = nullptr;
    // The report year typed before an archived year took its place in the box.
    QString m_reportYearBeforeArchive;
    QLabel* m_warningLine = nullptr;
    QLabel* m_openItemsWarning = nullptr;
    QLabel* m_feastYear = nullptr;
    QList<QLabel*> m_feastDates;
    QLineEdit* m_reportYear = nullptr;
    QList<QCheckBox*> m_chartChoices;
    QCheckBox* m_previousYear = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_logoButton = nullptr;
    QLabel* m_logoMissing = nullptr;
    QLabel* m_logoHint = nullptr;
    bool m_logoTransparent = true;
    QList<QRadioButton*> m_administrationOptions;
    QButtonGroup* m_administrationGroup = nullptr;
    ColourButton* m_chooseButton = nullptr;
    QLabel* m_workingDirectory = nullptr;
    QLabel* m_lastNumber = nullptr;
    QLabel* m_newAdministration = nullptr;
    // While the association has no name: a link to the settings window's name box.
    QLabel* m_associationLink = nullptr;
};
