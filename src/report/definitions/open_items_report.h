#pragma once

#include "report/definitions/totalled_list_report.h"

// The print of the open payables or receivables under the overview's filter, with the total
// of the items shown.
class OpenItemsReport : public TotalledListReport
{
    Q_OBJECT
public:
    static constexpr const char* PayablesName = "TQuickReport07";
    static constexpr const char* ReceivablesName = "TQuickReport06";
    static constexpr const char* PayablesCaption = "Overzicht nog te betalen posten van :";
    static constexpr const char* ReceivablesCaption = "Overzicht nog te ontvangen posten van :";
    static constexpr const char* FooterCaption = "Overzicht openstaande posten";

    enum class Kind
    {
        Payables,
        Receivables,
    };

    OpenItemsReport(Kind kind, Table& items, const Settings& settings, QObject* parent = nullptr);
};
