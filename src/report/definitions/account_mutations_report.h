#pragma once

#include "report/definitions/totalled_list_report.h"

class DataModule;

// The print of the account overview: the mutation list in the scratch table under its
// filter, with the account's name and balance above the column titles of every page.
class AccountMutationsReport : public TotalledListReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport11";
    static constexpr const char* Caption = "Overzicht mutaties rekeningen :";
    static constexpr const char* FooterCaption = "Overzicht mutaties rekeningen";
    static constexpr const char* NothingBuilt = "In deze sessie is niets opgebouwd";

    AccountMutationsReport(DataModule& data, const Settings& settings, QObject* parent = nullptr);

    // The texts the account overview shows beside "Rekening :" and as the balance.
    void setAccount(const QString& name, const QString& balanceText);

private:
    ReportLabel* m_name = nullptr;
    ReportLabel* m_balance = nullptr;
};
