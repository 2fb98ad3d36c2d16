#pragma once

#include "core/amount_format.h"
#include "report/banded_report.h"
#include "report/memory_data_source.h"
#include "report/report_data_field.h"
#include "report/report_document.h"
#include "report/report_label.h"
#include "report/report_shape.h"

#include <QProcess>
#include <QRectF>
#include <QStringList>

// Helpers shared by the report tests (and the printing test of the GUI): numbered records,
// the texts of a page area, a small amount list and the text of a written PDF.
namespace ReportTestSupport {

inline MemoryDataSource numberedRecords(int count)
{
    MemoryDataSource source(
        {QStringLiteral("Nr"), QStringLiteral("Omschrijving"), QStringLiteral("Bedrag")});
    for (int i = 0; i < count; ++i)
        source.addRecord({i, QStringLiteral("regel %1").arg(i), 1.5 * i});
    return source;
}

inline QStringList textsOf(const ReportDocument& document)
{
    QStringList texts;
    for (const ReportPage& page : document.pages())
        texts += page.textsInReadingOrder();
    return texts;
}

inline int countText(const ReportPage& page, const QString& text)
{
    int count = 0;
    for (const PageItem& item : page.items())
        count += item.kind == PageItemKind::Text && item.text == text;
    return count;
}

// The standard output of a tool such as pdftotext; empty when it failed.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString pdfText(const QString& fileName)
{
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, "-"});
}

// An amount list: the caption and the amount of each record, a total and a footer line.
struct AmountReport
{
    BandedReport report{QStringLiteral("TQuickReport04")};
    MemoryDataSource source = numberedRecords(0);

    explicit AmountReport(int records)
    {
        source = numberedRecords(records);
        report.setDataSource(&source);
        report.addBand(BandKind::PageHeader, 8)
            ->add<ReportLabel>(QStringLiteral("Overzicht van Café Ëlsloo in België"))
            ->setGeometry(QRectF(0, 0, 120, 6));
        ReportBand* detail = report.addBand(BandKind::Detail, 5);
        detail->add<ReportDataField>(QStringLiteral("Omschrijving"))
            ->setGeometry(QRectF(0, 0, 80, 5));
        auto* amount =
            detail->add<ReportDataField>(QStringLiteral("Bedrag"), ReportDataField::Format::Amount);
        amount->setGeometry(QRectF(100, 0, 40, 5));
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ReportBand* summary = report.addBand(BandKind::Summary, 8);
        summary->add<ReportShape>(ReportShape::Kind::HorizontalLine)
            ->setGeometry(QRectF(100, 0, 40, 1));
        auto* total = summary->add<ReportLabel>(AmountFormat::currency(1234.5));
        total->setGeometry(QRectF(100, 2, 40, 5));
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        report.addBand(BandKind::PageFooter, 8)
            ->add<ReportLabel>(QStringLiteral("voet"))
            ->setGeometry(QRectF(0, 2, 30, 5));
    }
};

} // namespace ReportTestSupport
