#pragma once

#include "core/money/money.h"
#include "report/banded_report.h"
#include "report/definitions/list_columns.h"
#include "report/page_frame_texts.h"
#include "report/table_data_source.h"

#include <memory>
#include <span>

class ReportLabel;
class ReportPageFrame;
class Settings;
class Table;

// A list of the records of a shared table under its filter, one line each, closed by a rule,
// "Totaaltelling van de getoonde posten" and the sum of the printed amounts in the currency
// format: the total is always of exactly the records shown.
class TotalledListReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* TotalCaption = "Totaaltelling van de getoonde posten";
    static constexpr double PointSize = 8;
    static constexpr double RowHeightMm = 4.5;

    // `headerRows` rows above the column titles are left for the report's own captions.
    TotalledListReport(const QString& reportName, Table& table, const Settings& settings,
                       const PageFrameTexts& texts, std::span<const ListColumn> columns,
                       const QString& amountField, const QString& documentName, int headerRows = 0,
                       QObject* parent = nullptr);
    ~TotalledListReport() override;

    ReportPageFrame& frame() const { return *m_frame; }
    // The sum of the amounts printed by the last run.
    Money total() const { return m_total; }

protected:
    ReportBand* columnHeader() const { return m_columnHeader; }
    TableDataSource& source() { return m_source; }

private:
    void buildColumnHeader(std::span<const ListColumn> columns, int headerRows);
    void buildDetail(std::span<const ListColumn> columns);
    void buildSummary();

    const Settings& m_settings;
    TableDataSource m_source;
    QString m_amountField;
    QString m_documentName;
    std::unique_ptr<ReportPageFrame> m_frame;
    ReportBand* m_columnHeader = nullptr;
    ReportLabel* m_totalText = nullptr;
    Money m_total;
};
