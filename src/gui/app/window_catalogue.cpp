#include "gui/app/window_catalogue.h"

#include "gui/app/catalogue_creators.h"
#include "gui/app/processed_notice.h"
#include "gui/bankimport/bank_import_window.h"
#include "gui/budget/budget_catalogue.h"
#include "gui/entry/cross_posting_window.h"
#include "gui/entry/expense_entry_window.h"
#include "gui/entry/income_entry_window.h"
#include "gui/entry/payables_settling_window.h"
#include "gui/entry/receivables_settling_window.h"
#include "gui/mail/email_editor_window.h"
#include "gui/mail/letter_editor_window.h"
#include "gui/mail/mail_catalogue.h"
#include "gui/mail/mail_settings_test_window.h"
#include "gui/mail/mailing_window.h"
#include "gui/mail/sent_mail_log_window.h"
#include "gui/maintenance/backup_window.h"
#include "gui/maintenance/help_viewer_window.h"
#include "gui/maintenance/restore_window.h"
#include "gui/maintenance/settings_window.h"
#include "gui/members/arrears_window.h"
#include "gui/members/collection_run_window.h"
#include "gui/members/contributions_window.h"
#include "gui/members/member_entry_window.h"
#include "gui/members/members_catalogue.h"
#include "gui/members/spreadsheet_exchange_window.h"
#include "gui/overviews/account_overview_window.h"
#include "gui/overviews/jaarstukken_window.h"
#include "gui/overviews/overviews_catalogue.h"
#include "gui/setup/account_descriptions_window.h"
#include "gui/setup/clean_slate_window.h"
#include "gui/setup/depreciation_window.h"
#include "gui/setup/inventory_purchase_window.h"
#include "gui/setup/opening_balance_window.h"
#include "gui/setup/year_end_close_window.h"
#include "report/definitions/account_list_report.h"
#include "report/definitions/balance_sheet_report.h"
#include "report/definitions/income_expense_chart_report.h"
#include "report/definitions/income_statement_report.h"
#include "report/definitions/monthly_chart_report.h"

const WindowCatalogueEntry& WindowCatalogue::spreadsheetWindow()
{
    static const WindowCatalogueEntry entry{"TForm38", 0, &createPage<SpreadsheetExchangeWindow>};
    return entry;
}

const std::vector<WindowCatalogueEntry>& WindowCatalogue::entries()
{
    // The data module is row TDataModule1: the shell owns it from the start, so no window
    // created earlier may touch the tables before the main window first shows itself.
    static const std::vector<WindowCatalogueEntry> list{
        // budget comparison
        {"TForm35", 0, &BudgetCatalogue::createComparisonWindow},
        // income progress report
        {"TQuickReport15", 0, &BudgetCatalogue::createIncomeProgress},
        // expense progress report
        {"TQuickReport16", 0, &BudgetCatalogue::createExpenseProgress},
        // e-mail settings test
        {"TForm36", 2, &createPage<MailSettingsTestWindow>},
        // member list
        {"TQuickReport10", 0, &MembersCatalogue::createMemberList2},
        // account overview
        {"TForm32", 2, &createPage<AccountOverviewWindow>},
        // account overview print
        {"TQuickReport11", 0, &OverviewsCatalogue::createAccountMutationsReport},
        // balance sheet
        {"TQuickReport12", 2, &createReport<BalanceSheetReport>,
         &OverviewsCatalogue::launchBalanceSheet},
        // depreciation
        {"TForm33", 0, &createPage<DepreciationWindow>},
        // member list
        {"TQuickReport13", 2, &MembersCatalogue::createMemberList3},
        // inventory purchase
        {"TForm34", 0, &createPage<InventoryPurchaseWindow>},
        // chart print (Grafiek 2)
        {"TQuickReport14", 2, &createReport<MonthlyChartReport>,
         &OverviewsCatalogue::launchMonthlyChart},
        // member entry
        {"TForm3", 2, &createPage<MemberEntryWindow>},
        // account descriptions
        {"TForm4", 2, &createPage<AccountDescriptionsWindow>},
        // opening balance
        {"TForm5", 2, &createPage<OpeningBalanceWindow>},
        // data module, owned by the shell
        {"TDataModule1", 2, nullptr},
        // member list
        {"TQuickReport01", 2, &MembersCatalogue::createMemberList1},
        // account list
        {"TQuickReport02", 2, &createReport<AccountListReport>},
        // contributions
        {"TForm6", 2, &createPage<ContributionsWindow>},
        // contribution overview
        {"TQuickReport03", 2, &MembersCatalogue::createContributionReport},
        // journal print
        {"TQuickReport04", 2, &OverviewsCatalogue::createJournalReport},
        // journal overview
        {"TForm7", 2, &OverviewsCatalogue::createJournalOverview},
        {"TForm37", 2, &createPage<HelpViewerWindow>},
        // income entry
        {"TForm8", 2, &createPage<IncomeEntryWindow>},
        // cross postings
        {"TForm9", 2, &createPage<CrossPostingWindow>},
        // income and expenditure report
        {"TQuickReport05", 2, &createReport<IncomeStatementReport>,
         &OverviewsCatalogue::launchIncomeStatement},
        // settling payables
        {"TForm10", 2, &createPage<PayablesSettlingWindow>},
        // settling receivables
        {"TForm11", 2, &createPage<ReceivablesSettlingWindow>},
        {"TForm12", 2, &createObject<ProcessedNotice>},
        // open payables overview
        {"TForm13", 2, &OverviewsCatalogue::createPayablesOverview},
        // open receivables overview
        {"TForm14", 2, &OverviewsCatalogue::createReceivablesOverview},
        // expense entry
        {"TForm15", 2, &createPage<ExpenseEntryWindow>},
        // year-end close
        {"TForm16", 2, &createPage<YearEndCloseWindow>},
        // open receivables print
        {"TQuickReport06", 2, &OverviewsCatalogue::createReceivablesReport},
        // open payables print
        {"TQuickReport07", 2, &OverviewsCatalogue::createPayablesReport},
        // backup
        {"TForm17", 2, &createPage<BackupWindow>},
        // restore
        {"TForm18", 2, &createPage<RestoreWindow>},
        // standard letter editing
        {"TForm19", 2, &createPage<LetterEditorWindow>},
        // letter loading
        {"TForm20", 2, &MailCatalogue::createLetterLoad},
        // letter print
        {"TQuickrepbrief", 2, &MailCatalogue::createLetterReport},
        // settings
        {"TForm21", 2, &createPage<SettingsWindow>},
        // mailing selection
        {"TForm22", 2, &createPage<MailingWindow>},
        // letter saving
        {"TForm23", 2, &MailCatalogue::createLetterSave},
        // sent notice
        {"TForm24", 2, nullptr},
        // e-mail editing and sending
        {"TForm25", 2, &createPage<EmailEditorWindow>},
        // e-mail saving
        {"TForm26", 2, &MailCatalogue::createMailSave},
        // e-mail loading
        {"TForm27", 2, &MailCatalogue::createMailLoad},
        // member list
        {"TQuickReport08", 2, &MembersCatalogue::createMemberSheet},
        // sent e-mail log
        {"TForm29", 2, &createPage<SentMailLogWindow>},
        // budget print
        {"TQuickReport09", 2, &BudgetCatalogue::createBudgetReport},
        // budget entry
        {"TForm30", 2, &BudgetCatalogue::createBudgetWindow},
        // clean slate
        {"TForm31", 2, &createPage<CleanSlateWindow>},
        // bank statement import
        {BankImportWindow::FormName, 2, &createPage<BankImportWindow>},
        // chart report (Grafiek 1)
        {"TQR1", 3, &createReport<IncomeExpenseChartReport>,
         &OverviewsCatalogue::launchIncomeExpenseChart},
        // the year's accounts and the audit committee's folder
        {"TFormJaarstukken", 0, &createPage<JaarstukkenWindow>},
        // direct-debit collection run
        {"Contributie-incasso", 0, &createPage<CollectionRunWindow>},
        // arrears of contribution
        {"Achterstallige contributie", 0, &createPage<ArrearsWindow>},
    };
    return list;
}
