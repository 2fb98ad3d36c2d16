/*
 * Lists what is held about one member in three columns, from records built in memory rather than
 * read from a table. setLines must be called before printing: it wraps each value to the value
 * column and turns every wrapped line into its own record. The print handler only sets the frame
 * and the document name.
 */
#include "report/definitions/member_data_report.h"

#include "core/settings/settings.h"
#include "report/definitions/list_columns.h"
#include "report/definitions/report_frame_settings.h"
#include "report/item_style.h"
#include "report/report_page_frame.h"
#include "report/text_measure.h"

namespace {
constexpr double kPointSize = 9;
constexpr double kRowHeightMm = 4.6;

const ListColumn kColumns[] = {
    {"Onderdeel", "Onderdeel", 0, 34, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Gegeven", "Veld", 36, 60, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Waarde", "Waarde", 98, 88, Qt::AlignLeft, ReportDataField::Format::DisplayText},
};
} // namespace

MemberDataReport::MemberDataReport(const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings),
      m_source({QStringLiteral("Onderdeel"), QStringLiteral("Veld"), QStringLiteral("Waarde")})
{
    setDataSource(&m_source);
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    const QString caption = QString::fromLatin1(Caption);
    m_frame = std::make_unique<ReportPageFrame>(*this, PageFrameTexts::standard(caption, caption));
    ListColumns::addHeader(*addBand(BandKind::ColumnHeader, kRowHeightMm + 1), kColumns, kPointSize,
                           kRowHeightMm);
    ListColumns::addFields(*addBand(BandKind::Detail, kRowHeightMm), kColumns, kPointSize,
                           kRowHeightMm);
}

MemberDataReport::~MemberDataReport() = default;

QStringList MemberDataReport::wrapped(const QString& value, const QFont& font, double widthMm)
{
    // Greedy wrap per paragraph: a word joins the current line unless the line already has text
    // and the longer line measures wider than widthMm. A single word wider than the column stays
    // whole on its own line, and an empty value still gives one empty line.
    QStringList lines;
    for (const QString& paragraph : value.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && TextMeasure::widthMm(font, longer) > widthMm) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // The carriage return left by \r\n line ends is removed only after measuring, so it is
        // dropped from the printed line.
        lines << line.remove(QLatin1Char('\r'));
    }
    return lines;
}

void MemberDataReport::setLines(int memberNumber, const QList<MemberDataLine>& lines)
{
    m_number = memberNumber;
    m_source.clear();
    const QFont font = ItemStyle::defaultFont(kPointSize);
    // Wraps to 87 mm, 1 mm less than the 88 mm value column.
    const double width = kColumns[2].width - 1;
    QString lastSection;
    for (const MemberDataLine& line : lines) {
        const QStringList values = wrapped(line.value, font, width);
        for (int i = 0; i < values.size(); ++i) {
            // A part's name stands once, above its first field.
            const QString section = line.section == lastSection ? QString() : line.section;
            lastSection = line.section;
            // Only the first wrapped line carries the field caption. A value wrapped to three
            // lines prints its caption once, followed by two continuation lines with empty part
            // and field.
            m_source.addRecord({section, i == 0 ? line.caption : QString(), values[i]});
        }
    }
}

void MemberDataReport::QuickRepBeforePrint(bool&)
{
    m_frame->setSettings(ReportFrameSettings::from(m_settings));
    setDocumentName(QStringLiteral("Gegevens lid %1").arg(m_number),
                    m_frame->settings().associationName);
}
