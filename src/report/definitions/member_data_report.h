#pragma once

#include "core/members/member_data_line.h"
#include "report/banded_report.h"
#include "report/memory_data_source.h"

#include <QList>
#include <memory>

class ReportPageFrame;
class Settings;

// What the administration holds about one member, for the member's right of access: part,
// field and value in three columns, long values (an e-mail's text) over as many lines as
// they need.
class MemberDataReport : public BandedReport
{
    Q_OBJECT
public:
    static constexpr const char* ReportName = "MemberDataReport";
    static constexpr const char* Caption = "Gegevens van een lid bij ";

    explicit MemberDataReport(const Settings& settings, QObject* parent = nullptr);
    ~MemberDataReport() override;

    void setLines(int memberNumber, const QList<MemberDataLine>& lines);
    // The value split into lines that fit the value column.
    static QStringList wrapped(const QString& value, const QFont& font, double widthMm);

private:
    void QuickRepBeforePrint(bool& proceed);

    const Settings& m_settings;
    MemoryDataSource m_source;
    std::unique_ptr<ReportPageFrame> m_frame;
    int m_number = 0;
};
