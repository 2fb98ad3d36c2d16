/*
 * Configures a TotalledListReport over data.hulpT with four columns, and adds a caption row to its
 * column header band: two fixed texts plus a name and a balance label that setAccount() rewrites.
 * Until then the name label shows NothingBuilt and the balance shows "0.00".
 */
#include "report/definitions/account_mutations_report.h"

#include "core/data/data_module.h"
#include "report/item_style.h"
#include "report/report_label.h"

namespace {
// Within the 190 mm of A4 portrait between the margins.
const ListColumn kColumns[] = {
    {"Boekstuk", "JrNr", 0, 16, Qt::AlignRight, ReportDataField::Format::DisplayText},
    {"Datum . . . .", "datum", 20, 22, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Omschrijving", "Omschrijving", 45, 100, Qt::AlignLeft, ReportDataField::Format::DisplayText},
    {"Bedrag", "Bedrag", 150, 39, Qt::AlignRight, ReportDataField::Format::Amount},
};

// Each caption sits 0.5 mm below the band's top, one point larger than the list text and in white;
// the returned label is kept only where its text must change later.
ReportLabel* addCaption(ReportBand& band, const QString& text, double left, double width, bool bold)
{
    auto* label = band.add<ReportLabel>(text);
    label->setGeometry(QRectF(left, 0.5, width, TotalledListReport::RowHeightMm));
    label->setFont(ItemStyle::defaultFont(TotalledListReport::PointSize + 1, bold));
    label->setColor(Qt::white);
    return label;
}
} // namespace

AccountMutationsReport::AccountMutationsReport(DataModule& data, const Settings& settings,
                                               QObject* parent)
    : TotalledListReport(QString::fromLatin1(ReportName), data.hulpT, settings,
                         PageFrameTexts::standard(QString::fromLatin1(Caption),
                                                  QString::fromLatin1(FooterCaption)),
                         kColumns, QStringLiteral("Bedrag"), QStringLiteral("Rekeningoverzicht"), 1,
                         parent)
{
    ReportBand& band = *columnHeader();
    addCaption(band, QStringLiteral("Rekening naam :"), 1, 27, false);
    m_name = addCaption(band, QString::fromLatin1(NothingBuilt), 28, 100, true);
    addCaption(band, QStringLiteral("Saldo :"), 150, 14, false);
    m_balance = addCaption(band, QStringLiteral("0.00"), 160, 29, true);
    // Right-aligned so the balance ends at 160 + 29 = 189 mm, level with the right edge of the
    // Bedrag column.
    m_balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AccountMutationsReport::setAccount(const QString& name, const QString& balanceText)
{
    m_name->setCaption(name);
    m_balance->setCaption(balanceText);
}
