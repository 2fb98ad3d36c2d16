/*
 * Sets up the totalled list for open payables or receivables. Both kinds share three columns, and
 * their amounts add up into one total. Kind picks the report name, the header caption and the
 * document name; the base class does all the band building and totalling.
 */
#include "report/definitions/open_items_report.h"

namespace {
// Date and description are left-aligned display text, so the base class cuts their table text to
// the column width. The amount is right-aligned and formatted as money.
const ListColumn kColumns[] = {
    {"Datum", "Datum", 0, 22, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Omschrijving", "Omschrijving", 25, 110, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Bedrag", "Bedrag", 150, 39, Qt::AlignRight, ReportDataField::Format::Amount},
};

QString reportName(OpenItemsReport::Kind kind)
{
    return QString::fromLatin1(kind == OpenItemsReport::Kind::Payables
                                   ? OpenItemsReport::PayablesName
                                   : OpenItemsReport::ReceivablesName);
}

PageFrameTexts texts(OpenItemsReport::Kind kind)
{
    return PageFrameTexts::standard(QString::fromLatin1(kind == OpenItemsReport::Kind::Payables
                                                            ? OpenItemsReport::PayablesCaption
                                                            : OpenItemsReport::ReceivablesCaption),
                                    QString::fromLatin1(OpenItemsReport::FooterCaption));
}
} // namespace

OpenItemsReport::OpenItemsReport(Kind kind, Table& items, const Settings& settings, QObject* parent)
    : TotalledListReport(
          reportName(kind), items, settings, texts(kind), kColumns, QStringLiteral("Bedrag"),
          kind == Kind::Payables ? QStringLiteral("Te betalen") : QStringLiteral("Te ontvangen"), 0,
          parent)
{
}
