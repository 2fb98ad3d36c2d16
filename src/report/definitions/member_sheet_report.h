#pragma once

#include "report/banded_report.h"
#include "report/table_data_source.h"

#include <QList>
#include <memory>

class ReportLabel;
class ReportPageFrame;
class Settings;
class Table;

// The full member sheet (" Alles"): one block per member of the shared members table as the
// member entry window leaves it (name order, its filter), every field in three columns of
// label and value. The labels of the three remarks and the first characteristic are the
// treasurer's own captions, without a colon; the other six characteristics follow under one
// fixed heading. No page footer.
class MemberSheetReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "TQuickReport08";
    static constexpr const char* HeaderCaption = "Ledenlijst van ";

    MemberSheetReport(Table& members, const Settings& settings, QObject* parent = nullptr);
    ~MemberSheetReport() override;

    ReportPageFrame& frame() const { return *m_frame; }

private:
    void buildDetail();
    ReportLabel* addLabel(ReportBand& band, const QString& caption, double left, int row,
                          double width, bool bold = true);
    void addValue(ReportBand& band, const QStringList& fields, double left, int row, double width);
    void QuickRepBeforePrint(bool& proceed);
    void PageHeaderBand1BeforePrint();

    const Settings& m_settings;
    TableDataSource m_source;
    std::unique_ptr<ReportPageFrame> m_frame;
    // The labels of KM1 ... KM4, named after member field captions 3 ... 6.
    QList<ReportLabel*> m_freeFieldLabels;
};
