/*
 * Holds the program's single table of windows, reports and notices, and the two lookups over it.
 * makeTable() lists one WindowDescriptor per object, and all() builds that vector once, on its
 * first call, and keeps it for the whole run. named() turns a form name into a pointer to its row
 * through a hash of row indices, which it builds on its own first call from all(). of() forwards a
 * WindowId's name to named(). The pointers handed out stay valid because the static vector is
 * never changed after it is built.
 */
#include "gui/shell/window_descriptors.h"

#include "gui/app/processed_notice.h"
#include "gui/app/read_only_lock.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/budget/budget_comparison_window.h"
#include "gui/budget/budget_window.h"
#include "gui/entry/cross_posting_window.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/payables_settling_window.h"
#include "gui/entry/receivables_settling_window.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/letter_editor_window.h"
#include "gui/mail/mail_settings_test_window.h"
#include "gui/mail/mailing_window.h"
#include "gui/mail/sent_mail_log_window.h"
#include "gui/mail/template_file_window.h"
#include "gui/maintenance/backup_window.h"
#include "gui/maintenance/help_viewer_window.h"
#include "gui/maintenance/restore_window.h"
#include "gui/maintenance/settings_window.h"
#include "gui/members/arrears_window.h"
#include "gui/members/collection_run_window.h"
#include "gui/members/contributions_window.h"
#include "gui/members/invoices_window.h"
#include "gui/members/member_entry_window.h"
#include "gui/members/spreadsheet_exchange_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/archive_window.h"
#include "gui/overviews/jaarstukken_window.h"
#include "gui/overviews/journal_overview_window.h"
#include "gui/overviews/open_items_overview_window.h"
#include "gui/setup/account_descriptions_window.h"
#include "gui/setup/clean_slate_window.h"
#include "gui/setup/depreciation_window.h"
#include "gui/setup/inventory_purchase_window.h"
#include "gui/setup/opening_balance_window.h"
#include "gui/setup/year_end_close_window.h"
#include "gui/shell/budget_catalogue.h"
#include "gui/shell/catalogue_creators.h"
#include "gui/shell/help_chapters.h"
#include "gui/shell/mail_catalogue.h"
#include "gui/shell/main_window.h"
#include "gui/shell/members_catalogue.h"
#include "gui/shell/overviews_catalogue.h"
#include "report/definitions/account_list_report.h"
#include "report/definitions/account_mutations_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/budget_report.h"
#include "report/definitions/contribution_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/journal_report.h"
#include "report/definitions/letter_report.h"
#include "report/definitions/member_list_report.h"
#include "report/definitions/member_sheet_report.h"
#include "report/definitions/monthly_chart_report.h"
#include "report/definitions/open_items_report.h"
#include "report/definitions/progress_report.h"

#include <QHash>

namespace {
using S = WindowSection;
// Names the coloured column in the rows below; rows whose gradient panels keep their own colours
// pass a bare false instead. The prints that a main-window button opens (balance sheet, income
// statement and the two charts) pass false here. They also give a seventh value, a Launcher,
// because only pages are opened in the caller's place and these objects need code of their own to
// be opened from a page. Their creators are createReport<T> instances.
constexpr bool Coloured = true;

// Creator for the manual's row. Unlike the createPage rows, it hands the viewer the chapter list
// from HelpChapters and passes it to ReadOnlyLock::markSafe before returning it, so the row needs
// a function of its own rather than a template instance. Its signature matches
// WindowDescriptor::Creator, which is what lets &createHelpViewer stand in the table.
QObject* createHelpViewer(Shell& shell)
{
    auto* viewer = new HelpViewerWindow(shell.context(), HelpChapters::list());
    // The manual changes nothing: it stays usable beside an archived year.
    ReadOnlyLock::markSafe(viewer);
    return viewer;
}

// Each row is an aggregate initialiser for WindowDescriptor, so its values fill id, section,
// button, help, coloured, create and launch in that order, and any it leaves out keep their
// defaults. Launch stays nullptr for every row that gives six values, and a MainButton written
// with two strings keeps its empty hint. An empty {} for button or help leaves its pointers
// nullptr, as in every None row and in the SentMailLogWindow row, which has a help entry but no
// button. The MainWindow row gives only five values, so its create is nullptr.
std::vector<WindowDescriptor> makeTable()
{
    // Within a section the rows stand in the order of the main window's buttons and of the
    // help menu.
    return {
        {WindowId::of<MainWindow>(), S::None, {}, {}, Coloured},

        // VERWERKEN
        {WindowId::of<IncomeEntryWindow>(),
         S::Processing,
         {"incomeButton", "   Inkomsten    "},
         {"Inkomsten", "1.1 INKOMSTEN"},
         Coloured,
         &createPage<IncomeEntryWindow>},
        {WindowId::of<ReceivablesSettlingWindow>(),
         S::Processing,
         {"receiptsButton", "   Ontvangsten   ", "Openstaand"},
         {"Te ontvangen", "1.2 TE ONTVANGEN"},
         Coloured,
         &createPage<ReceivablesSettlingWindow>},
        {WindowId::of<ExpenseEntryWindow>(),
         S::Processing,
         {"expensesButton", "  Uitgaven "},
         {"Uitgaven", "1.3 UITGAVEN"},
         Coloured,
         &createPage<ExpenseEntryWindow>},
        {WindowId::of<PayablesSettlingWindow>(),
         S::Processing,
         {"paymentsButton", "  Betalingen  ", "Openstaand"},
         {"Te betalen", "1.4 TE BETALEN"},
         Coloured,
         &createPage<PayablesSettlingWindow>},
        {WindowId::of<CrossPostingWindow>(),
         S::Processing,
         {"crossPostingsButton", "   Kruisposten"},
         {"Kruisposten", "1.5 KRUISPOSTEN"},
         Coloured,
         &createPage<CrossPostingWindow>},
        {WindowId::of<InventoryPurchaseWindow>(),
         S::Processing,
         {"inventoryPurchaseButton", " Inkoop inventaris"},
         {"Inkoop inventaris", "1.6 INKOOP INVENTARIS"},
         Coloured,
         &createPage<InventoryPurchaseWindow>},
        {WindowId::of<BankImportWindow>(),
         S::Processing,
         {"bankStatementButton", "  Bankafschrift   "},
         {"Bankafschrift inlezen", "1.7 BANKAFSCHRIFT INLEZEN"},
         Coloured,
         &createPage<BankImportWindow>},

        // OVERZICHTEN
        {WindowId(OpenItemsOverviewWindow::ReceivablesFormName),
         S::Overviews,
         {"receivablesButton", "  Te ontvangen  "},
         {"Te ontvangen", "2.1 TE ONTVANGEN"},
         Coloured,
         &OverviewsCatalogue::createReceivablesOverview},
        {WindowId(OpenItemsOverviewWindow::PayablesFormName),
         S::Overviews,
         {"payablesButton", "  Te betalen      "},
         {"Te betalen", "2.2 TE BETALEN"},
         Coloured,
         &OverviewsCatalogue::createPayablesOverview},
        {WindowId(BalanceSheetReport::ReportName),
         S::Overviews,
         {"balanceSheetButton", "  Balans            "},
         {"Balans", "2.3 BALANS"},
         false,
         &createReport<BalanceSheetReport>,
         &OverviewsCatalogue::launchBalanceSheet},
        {WindowId(IncomeStatementReport::ReportName),
         S::Overviews,
         {"incomeStatementButton", "  Winst Verlies  "},
         {"Winst Verlies", "2.4 WINST EN VERLIES"},
         false,
         &createReport<IncomeStatementReport>,
         &OverviewsCatalogue::launchIncomeStatement},
        {WindowId::of<AccountOverviewWindow>(),
         S::Overviews,
         {"accountOverviewButton", "  Rek. overzicht "},
         {"Rekening overzicht", "2.5 REKENING OVERZICHT"},
         Coloured,
         &OverviewsCatalogue::createAccountOverview},
        {WindowId::of<JournalOverviewWindow>(),
         S::Overviews,
         {"journalButton", "  Journaalmutaties "},
         {"Journaalmutaties", "2.6 JOURNAALMUTATIES"},
         Coloured,
         &OverviewsCatalogue::createJournalOverview},
        {WindowId(IncomeExpenseChartReport::ReportName),
         S::Overviews,
         {"SRColorButton9", "  Grafiek 1            "},
         {"Grafiek 1", "2.7 GRAFIEK 1"},
         false,
         &createReport<IncomeExpenseChartReport>,
         &OverviewsCatalogue::launchIncomeExpenseChart},
        {WindowId(MonthlyChartReport::ReportName),
         S::Overviews,
         {"SRColorButton29", "  Grafiek 2       "},
         {"Grafiek 2", "2.8 GRAFIEK 2"},
         false,
         &createReport<MonthlyChartReport>,
         &OverviewsCatalogue::launchMonthlyChart},
        {WindowId::of<JaarstukkenWindow>(),
         S::Overviews,
         {"jaarstukkenButton", "  Jaarstukken   "},
         {"Jaarstukken", "2.9 JAARSTUKKEN"},
         Coloured,
         &createPage<JaarstukkenWindow>},
        {WindowId::of<ArchiveWindow>(),
         S::Overviews,
         {"archiveButton", "  Archief             ", "Afgesloten jaren bekijken"},
         {"Archief", "2.10 ARCHIEF"},
         Coloured,
         &OverviewsCatalogue::createArchiveWindow},

        // OPTIES
        {WindowId::of<BackupWindow>(),
         S::Options,
         {"backupButton", "  Backup             "},
         {"Backup", "3.1 BACKUP"},
         Coloured,
         &createPage<BackupWindow>},
        {WindowId::of<RestoreWindow>(),
         S::Options,
         {"restoreButton", "  Restore             "},
         {"Restore", "3.2 RESTORE"},
         Coloured,
         &createPage<RestoreWindow>},
        {WindowId::of<BudgetWindow>(),
         S::Options,
         {"budgetButton", "  Begroting        "},
         {"Begroting", "3.3 BEGROTING"},
         Coloured,
         &BudgetCatalogue::createBudgetWindow},
        {WindowId::of<BudgetComparisonWindow>(),
         S::Options,
         {"budgetProgressButton", "  Begr.voortgang  "},
         {"Voortgang tov begroting", "3.3a VOORTGANG"},
         Coloured,
         &BudgetCatalogue::createComparisonWindow},
        {WindowId::of<DepreciationWindow>(),
         S::Options,
         {"depreciationButton", "  Afschrijvingen     "},
         {"Afschrijvingen", "3.4 AFSCHRIJVINGEN"},
         Coloured,
         &createPage<DepreciationWindow>},
        {WindowId::of<YearEndCloseWindow>(),
         S::Options,
         {"yearEndCloseButton", "  Jaar afsluiten    "},
         {"Jaar afsluiten", "3.5 JAAR AFSLUITEN"},
         Coloured,
         &createPage<YearEndCloseWindow>},

        // LEDEN administratie
        {WindowId::of<MemberEntryWindow>(),
         S::Members,
         {"memberEntryButton", "  Invoer leden       "},
         {"Invoer leden", "4.1 INVOER LEDEN"},
         Coloured,
         &createPage<MemberEntryWindow>},
        {WindowId::of<ContributionsWindow>(),
         S::Members,
         {"contributionsButton", "   Contributies   "},
         {"Contributies", "4.2 CONTRIBUTIES"},
         Coloured,
         &createPage<ContributionsWindow>},
        {WindowId::of<MailingWindow>(),
         S::Members,
         {"mailingButton", "    Mailing             "},
         {"Mailing", "4.3 MAILING"},
         Coloured,
         &createPage<MailingWindow>},
        {WindowId::of<SentMailLogWindow>(),
         S::Members,
         {},
         {"Verzonden e-mails", "4.4 VERZONDEN E-MAIL"},
         Coloured,
         &createPage<SentMailLogWindow>},
        {WindowId::of<CollectionRunWindow>(),
         S::Members,
         {"collectionRunButton", "  Contributie-incasso ", "Automatische incasso"},
         {"Contributie-incasso", "4.5 INCASSO"},
         Coloured,
         &createPage<CollectionRunWindow>},
        {WindowId::of<ArrearsWindow>(),
         S::Members,
         {"arrearsButton", "  Achterstallig       ", "Achterstallige contributie"},
         {"Achterstallige contributie", "4.6 ACHTERSTALLIGE CONTRIBUTIE"},
         Coloured,
         &createPage<ArrearsWindow>},
        {WindowId::of<InvoicesWindow>(),
         S::Members,
         {"invoicesButton", "  Facturen             ", "Facturen maken, mailen en crediteren"},
         {"Facturen", "4.8 FACTUREN"},
         Coloured,
         &createPage<InvoicesWindow>},

        // Opzetten administratie
        {WindowId::of<AccountDescriptionsWindow>(),
         S::Setup,
         {"accountsButton", "  Rekeningen       "},
         {"Rekeningen", "5.1 REKENINGEN"},
         Coloured,
         &createPage<AccountDescriptionsWindow>},
        {WindowId::of<OpeningBalanceWindow>(),
         S::Setup,
         {"openingBalanceButton", "  Start balans        "},
         {"Start balans", "5.2 START BALANS"},
         Coloured,
         &createPage<OpeningBalanceWindow>},
        {WindowId::of<CleanSlateWindow>(),
         S::Setup,
         {"cleanSlateButton", "  Schone lei          "},
         {"Schone lei", "5.3 SCHONE LEI"},
         Coloured,
         &createPage<CleanSlateWindow>},
        {WindowId::of<SettingsWindow>(),
         S::Setup,
         {"settingsButton", "   Instellingen      "},
         {"Instellingen", "5.4 INSTELLINGEN"},
         Coloured,
         &createPage<SettingsWindow>},

        // opened from other windows
        {WindowId::of<SpreadsheetExchangeWindow>(),
         S::None,
         {},
         {},
         Coloured,
         &createPage<SpreadsheetExchangeWindow>},
        {WindowId::of<MailSettingsTestWindow>(),
         S::None,
         {},
         {},
         Coloured,
         &createPage<MailSettingsTestWindow>},
        // the manual is another program's window: it keeps its own colours
        {WindowId::of<HelpViewerWindow>(), S::None, {}, {}, false, &createHelpViewer},
        {WindowId::of<LetterEditorWindow>(),
         S::None,
         {},
         {},
         false,
         &createPage<LetterEditorWindow>},
        {WindowId(TemplateFileWindow::LetterLoadName),
         S::None,
         {},
         {},
         false,
         &MailCatalogue::createLetterLoad},
        {WindowId(TemplateFileWindow::LetterSaveName),
         S::None,
         {},
         {},
         false,
         &MailCatalogue::createLetterSave},
        {WindowId::of<EmailEditorWindow>(), S::None, {}, {}, false, &createPage<EmailEditorWindow>},
        {WindowId(TemplateFileWindow::MailLoadName),
         S::None,
         {},
         {},
         false,
         &MailCatalogue::createMailLoad},
        {WindowId(TemplateFileWindow::MailSaveName),
         S::None,
         {},
         {},
         false,
         &MailCatalogue::createMailSave},
        {WindowId::of<ProcessedNotice>(), S::None, {}, {}, false, &createObject<ProcessedNotice>},

        // prints opened from windows, or handed to them
        {WindowId(MemberListReport::List1Name),
         S::None,
         {},
         {},
         false,
         &MembersCatalogue::createMemberList1},
        {WindowId(MemberListReport::List2Name),
         S::None,
         {},
         {},
         false,
         &MembersCatalogue::createMemberList2},
        {WindowId(MemberListReport::List3Name),
         S::None,
         {},
         {},
         false,
         &MembersCatalogue::createMemberList3},
        {WindowId(MemberSheetReport::ReportName),
         S::None,
         {},
         {},
         false,
         &MembersCatalogue::createMemberSheet},
        {WindowId(AccountListReport::ReportName),
         S::None,
         {},
         {},
         false,
         &createReport<AccountListReport>},
        {WindowId(ContributionReport::ReportName),
         S::None,
         {},
         {},
         false,
         &MembersCatalogue::createContributionReport},
        {WindowId(JournalReport::ReportName),
         S::None,
         {},
         {},
         false,
         &OverviewsCatalogue::createJournalReport},
        {WindowId(OpenItemsReport::ReceivablesName),
         S::None,
         {},
         {},
         false,
         &OverviewsCatalogue::createReceivablesReport},
        {WindowId(OpenItemsReport::PayablesName),
         S::None,
         {},
         {},
         false,
         &OverviewsCatalogue::createPayablesReport},
        {WindowId(AccountMutationsReport::ReportName),
         S::None,
         {},
         {},
         false,
         &OverviewsCatalogue::createAccountMutationsReport},
        {WindowId(BudgetReport::ReportName),
         S::None,
         {},
         {},
         false,
         &BudgetCatalogue::createBudgetReport},
        {WindowId(ProgressReport::IncomeReportName),
         S::None,
         {},
         {},
         false,
         &BudgetCatalogue::createIncomeProgress},
        {WindowId(ProgressReport::ExpensesReportName),
         S::None,
         {},
         {},
         false,
         &BudgetCatalogue::createExpenseProgress},
        {WindowId(LetterReport::ReportName),
         S::None,
         {},
         {},
         false,
         &MailCatalogue::createLetterReport},
    };
}
} // namespace

// The table is a function-local static, so makeTable() runs once, on the first call from any
// caller, and the language guarantees that this initialisation happens only once even when threads
// race to it. Every later call returns the same vector. Because that vector is never modified,
// references to it and the row pointers named() returns stay valid until the program ends.
const std::vector<WindowDescriptor>& WindowDescriptors::all()
{
    static const std::vector<WindowDescriptor> table = makeTable();
    return table;
}

// Only id.name() is used, so rows built with WindowId::of<T>() and rows built from a form-name
// constant such as BalanceSheetReport::ReportName are found the same way. The two rows that build
// open-items overviews take their ids from OpenItemsOverviewWindow's two name constants, so each
// is found under its own name.
const WindowDescriptor* WindowDescriptors::of(WindowId id)
{
    return named(id.name());
}

// Looks a row up by form name through a hash. The index maps each row's id.name() to its position
// in all(), and the returned pointer is the address of that element in the static vector.
const WindowDescriptor* WindowDescriptors::named(const QString& formName)
{
    // The immediately invoked lambda fills the hash once, on the first call to named() or of(). It
    // calls all() and so builds the table first if that has not happened yet. Row indices are
    // stored rather than pointers; both would stay valid because the vector never changes.
    static const QHash<QString, int> rows = [] {
        QHash<QString, int> index;
        // QHash::insert replaces an existing key, so if two rows shared a form name the later row
        // would win and the earlier could never be found by name. Form names must therefore be
        // unique across the table; the open-items overview rows and the open-items report rows
        // each use separate name constants for this reason.
        for (int row = 0; row < int(all().size()); ++row)
            index.insert(all()[row].id.name(), row);
        return index;
    }();
    const auto row = rows.constFind(formName);
    // A name with no row gives constEnd(), and the function returns nullptr rather than an
    // element. Otherwise *row is the stored position used to address all().
    return row == rows.constEnd() ? nullptr : &all()[*row];
}
