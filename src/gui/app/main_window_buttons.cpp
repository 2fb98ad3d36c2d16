/*
 * Fixed tables for the main window's buttons: the group headings, the groups' object names, and
 * each button's group index, object name, caption, a second text and a target name. Each table is
 * a function-local static, built on first call and returned by reference, so callers may keep the
 * reference for the whole run.
 */
#include "gui/app/main_window_buttons.h"

const std::vector<const char*>& MainWindowButtons::groupHeadings()
{
    // The spaces around the headings are part of the text as shown. Position i matches
    // groupObjectNames()[i] and the group index in list().
    static const std::vector<const char*> headings{"VERWERKEN ", "  OVERZICHTEN ", "OPTIES",
                                                   "LEDEN administratie",
                                                   "  Opzetten administratie"};
    return headings;
}

const std::vector<const char*>& MainWindowButtons::groupObjectNames()
{
    // These five names are in the same order as the headings, one for each group.
    static const std::vector<const char*> names{"processingGroup", "overviewsGroup", "optionsGroup",
                                                "membersGroup", "setupGroup"};
    return names;
}

const std::vector<MainWindowButton>& MainWindowButtons::list()
{
    // The first field is the group's index, 0 to 4, and buttons appear within their group in this
    // order. The captions keep their padding spaces as they stand. Four buttons carry a non-empty
    // fourth text; the others leave it empty.
    static const std::vector<MainWindowButton> buttons{
        {0, "incomeButton", "   Inkomsten    ", "", "TForm8"},
        {0, "receiptsButton", "   Ontvangsten   ", "Openstaand", "TForm11"},
        {0, "expensesButton", "  Uitgaven ", "", "TForm15"},
        {0, "paymentsButton", "  Betalingen  ", "Openstaand", "TForm10"},
        {0, "crossPostingsButton", "   Kruisposten", "", "TForm9"},
        {0, "inventoryPurchaseButton", " Inkoop inventaris", "", "TForm34"},
        {0, "bankStatementButton", "  Bankafschrift   ", "", "TFormBankafschrift"},
        {1, "receivablesButton", "  Te ontvangen  ", "", "TForm14"},
        {1, "payablesButton", "  Te betalen      ", "", "TForm13"},
        {1, "balanceSheetButton", "  Balans            ", "", "TQuickReport12"},
        {1, "incomeStatementButton", "  Winst Verlies  ", "", "TQuickReport05"},
        {1, "accountOverviewButton", "  Rek. overzicht ", "", "TForm32"},
        {1, "journalButton", "  Journaalmutaties ", "", "TForm7"},
        {1, "SRColorButton9", "  Grafiek 1            ", "", "TQR1"},
        {1, "SRColorButton29", "  Grafiek 2       ", "", "TQuickReport14"},
        {1, "jaarstukkenButton", "  Jaarstukken   ", "", "TFormJaarstukken"},
        {2, "backupButton", "  Backup             ", "", "TForm17"},
        {2, "restoreButton", "  Restore             ", "", "TForm18"},
        {2, "budgetButton", "  Begroting        ", "", "TForm30"},
        {2, "budgetProgressButton", "  Begr.voortgang  ", "", "TForm35"},
        {2, "depreciationButton", "  Afschrijvingen     ", "", "TForm33"},
        {2, "yearEndCloseButton", "  Jaar afsluiten    ", "", "TForm16"},
        {3, "memberEntryButton", "  Invoer leden       ", "", "TForm3"},
        {3, "contributionsButton", "   Contributies   ", "", "TForm6"},
        {3, "mailingButton", "    Mailing             ", "", "TForm22"},
        {3, "collectionRunButton", "  Contributie-incasso ", "Automatische incasso",
         "Contributie-incasso"},
        {3, "arrearsButton", "  Achterstallig       ", "Achterstallige contributie",
         "Achterstallige contributie"},
        {4, "accountsButton", "  Rekeningen       ", "", "TForm4"},
        {4, "openingBalanceButton", "  Start balans        ", "", "TForm5"},
        {4, "cleanSlateButton", "  Schone lei          ", "", "TForm31"},
        {4, "settingsButton", "   Instellingen      ", "", "TForm21"},
    };
    // A reference to the static, so every call returns the same vector.
    return buttons;
}
