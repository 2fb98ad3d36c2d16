#pragma once

#include "core/annualaccounts/statement_columns_row.h"
#include "report/banded_report.h"
#include "report/memory_data_source.h"

#include <QList>
#include <QStringList>
#include <memory>

class ReportLabel;
class ReportPageFrame;
class ReportShape;
class Settings;

// A statement as a list of rows with up to three amount columns under their heads, for the
// year's accounts where this year stands beside the budget and last year. The heads repeat
// on every page; a long statement continues on the next.
class StatementColumnsReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReportJaarstukkenKolommen";
    static constexpr int MaxColumns = 3;
    static constexpr double RowHeightMm = 4.5;
    static constexpr double AmountWidth = 30;
    static constexpr double ColumnGap = 2;
    static constexpr double HeadingGapMm = 4;
    static constexpr double RightPaddingMm = 1.5;

    StatementColumnsReport(const QString& caption, const Settings& settings,
                           QObject* parent = nullptr);
    ~StatementColumnsReport() override;

    // At most MaxColumns heads; each row has a text per head.
    void fill(const QStringList& heads, const QList<StatementColumnsRow>& rows,
              const QString& year);
    ReportPageFrame& frame() const { return *m_frame; }

    // The left edge of amount column `column` (0-based) of `count` columns, right-aligned to
    // the band.
    double amountLeft(int column, int count) const;

private:
    void buildHeader();
    void buildDetail();
    void showRow(ReportBand& band, bool& printBand);

    const Settings& m_settings;
    QString m_caption;
    MemoryDataSource m_source;
    std::unique_ptr<ReportPageFrame> m_frame;
    QList<ReportLabel*> m_heads;
    ReportLabel* m_captionLabel = nullptr;
    QList<ReportLabel*> m_amounts;
    ReportShape* m_rule = nullptr;
    QStringList m_headTexts;
    QList<StatementColumnsRow> m_rows;
};
