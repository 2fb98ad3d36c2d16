#pragma once

#include "report/banded_report.h"
#include "report/table_data_source.h"

#include <QList>
#include <memory>

class ReportLabel;
class ReportPageFrame;
class Settings;
class Table;

// The three column lists of the member register (" Lijst 1", " Lijst 2", " Lijst 3"): one
// line per member of the shared members table as the member entry window leaves it, in
// name order and under its filter. Columns that show a telephone or free field are headed
// with the treasurer's own caption for it.
class MemberListReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* List1Name = "TQuickReport01";
    static constexpr const char* List2Name = "TQuickReport10";
    static constexpr const char* List3Name = "TQuickReport13";
    enum class Kind
    {
        List1, // portrait: address and birth date
        List2, // landscape: kind of member and the first remark
        List3, // landscape: first name and both telephone fields
    };
    static constexpr const char* HeaderCaption = "Ledenlijst van ";
    static constexpr const char* FooterCaption = "Ledenlijst van";

    MemberListReport(Kind kind, Table& members, const Settings& settings,
                     QObject* parent = nullptr);
    ~MemberListReport() override;

    static QString reportName(Kind kind);
    ReportPageFrame& frame() const { return *m_frame; }

private:
    struct Column
    {
        const char* caption;
        const char* field;
        double left;
        double width;
        int captionIndex; // of the member field captions, -1 for a fixed caption
    };
    static QList<Column> columns(Kind kind);

    void buildColumnHeader();
    void buildDetail();
    void QuickRepBeforePrint(bool& proceed);
    void PageHeaderBand1BeforePrint();

    Kind m_kind;
    const Settings& m_settings;
    TableDataSource m_source;
    std::unique_ptr<ReportPageFrame> m_frame;
    QList<Column> m_columns;
    QList<ReportLabel*> m_headings;
};
