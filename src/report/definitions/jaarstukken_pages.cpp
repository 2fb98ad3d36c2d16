/*
 * Builds the free-form pages of the annual accounts as FreePageReport objects: the cover, the
 * notes, the signatures and the bank reconciliation. Every page except the cover starts from
 * framedPage(). That sets a header with the caption and the year and no page numbers, names the
 * document, and writes the caption as the heading. The body then starts at kBodyTop. Each builder
 * calls fitBand() after all its items are placed, and the caller owns the returned page.
 */
#include "report/definitions/jaarstukken_pages.h"

#include "core/annualaccounts/bank_reconciliation.h"
#include "core/money/money.h"
#include "core/settings/settings.h"
#include "report/definitions/free_page_report.h"
#include "report/page_frame_texts.h"
#include "report/report_label.h"
#include "report/report_page_frame.h"

#include <QTextDocument>

namespace {
// Heading and body positions in millimetres within the band; kLine is the height of one text row.
constexpr double kHeadingTop = 4;
constexpr double kBodyTop = 16;
constexpr double kLine = 6;

PageFrameTexts frameTexts(const QString& caption)
{
    // The report year and then a dash are inserted right after the first part of the standard
    // header title.
    PageFrameTexts texts =
        PageFrameTexts::standard(caption + QLatin1Char(' '), QStringLiteral("Jaarstukken"));
    texts.headerTitle.insert(1, FrameTextPart::reportYear());
    texts.headerTitle.insert(2, FrameTextPart::fixed(QStringLiteral("\u2013")));
    texts.pageNumbers = false;
    return texts;
}

std::unique_ptr<FreePageReport> framedPage(const Settings& settings, const QString& caption,
                                           const QString& year)
{
    const PageFrameTexts texts = frameTexts(caption);
    auto page = std::make_unique<FreePageReport>(QStringLiteral("TQuickReportJaarstukken"),
                                                 settings, &texts);
    // Sets the year that the header's year part prints.
    page->frame()->setReportYear(year);
    page->setDocumentName(QStringLiteral("%1 %2").arg(caption, year), settings.AssociationName());
    page->addText(caption, QRectF(0, kHeadingTop, page->bandWidth(), 8), 14, true);
    return page;
}

// A name, a date and a signature line for one signatory.
double signatureBlock(FreePageReport& page, const QString& role, double left, double top)
{
    // The role comes first, then three rows, each with a 25 mm caption and a rule from 26 mm to
    // the block's 80 mm width. From top 0: role at 0, Naam at 9, Datum at 18, Handtekening at 27,
    // and 43 is returned.
    constexpr double width = 80;
    page.addText(role, QRectF(left, top, width, kLine), 10, true);
    const QString captions[] = {QStringLiteral("Naam"), QStringLiteral("Datum"),
                                QStringLiteral("Handtekening")};
    double y = top + kLine + 3;
    for (const QString& caption : captions) {
        page.addText(caption, QRectF(left, y, 25, kLine), 9);
        page.addRule(left + 26, y + kLine, width - 26);
        // Rows are kLine + 3 apart; after the signature row 10 more millimetres are added, so the
        // next block starts clear of it.
        y += caption == captions[2] ? kLine + 10 : kLine + 3;
    }
    return y;
}
} // namespace

std::unique_ptr<FreePageReport> JaarstukkenPages::cover(const Settings& settings,
                                                        const QString& year)
{
    // The cover has no frame texts, so it carries no page header.
    auto page = std::make_unique<FreePageReport>(QStringLiteral("TQuickReportJaarstukken"),
                                                 settings, nullptr);
    const double width = page->bandWidth();
    page->setDocumentName(QStringLiteral("Jaarstukken %1").arg(year), settings.AssociationName());
    // Centred lines at fixed heights, with a half-width rule centred between the name and the
    // title.
    page->addText(settings.AssociationName(), QRectF(0, 80, width, 14), 22, true, Qt::AlignHCenter);
    page->addRule(width / 4, 100, width / 2, 0.5);
    page->addText(QStringLiteral("Jaarstukken"), QRectF(0, 110, width, 12), 20, false,
                  Qt::AlignHCenter);
    page->addText(QStringLiteral("Boekjaar %1").arg(year), QRectF(0, 124, width, 10), 14, false,
                  Qt::AlignHCenter);
    page->addText(QStringLiteral("Ter vaststelling in de algemene ledenvergadering"),
                  QRectF(0, 150, width, 8), 11, false, Qt::AlignHCenter);
    page->fitBand();
    return page;
}

std::unique_ptr<FreePageReport>
JaarstukkenPages::notes(const Settings& settings, const QString& year, const QTextDocument& notes)
{
    auto page = framedPage(settings, QString::fromLatin1(NotesTitle), year);
    // Empty notes print a placeholder, so the part still has a body.
    if (notes.isEmpty())
        page->addText(QStringLiteral("Geen toelichting."), QRectF(0, kBodyTop, 100, kLine));
    else
        page->addRichText(notes, kBodyTop);
    page->fitBand();
    return page;
}

std::unique_ptr<FreePageReport> JaarstukkenPages::signatures(const Settings& settings,
                                                             const QString& year)
{
    auto page = framedPage(settings, QString::fromLatin1(SignaturesTitle), year);
    const double width = page->bandWidth();
    page->addText(QStringLiteral("Het bestuur"), QRectF(0, kBodyTop, width, 7), 12, true);
    double y = kBodyTop + 9;
    // The right-hand column starts 5 mm past the middle of the band.
    const double right = width / 2 + 5;
    // This result is discarded because the secretary's block beside it starts at the same top and
    // is equally tall, so its result serves both.
    signatureBlock(*page, QStringLiteral("Voorzitter"), 0, y);
    y = signatureBlock(*page, QStringLiteral("Secretaris"), right, y);
    y = signatureBlock(*page, QStringLiteral("Penningmeester"), 0, y);
    y += 6;
    page->addText(QStringLiteral("De kascommissie"), QRectF(0, y, width, 7), 12, true);
    y += 8;
    // The declaration wraps inside a 14 mm box, and the signatures start 18 mm lower.
    auto* statement = page->addText(
        QStringLiteral("De kascommissie heeft de boeken en bescheiden over boekjaar %1 "
                       "gecontroleerd en in orde bevonden, en stelt de ledenvergadering voor "
                       "het bestuur decharge te verlenen voor het gevoerde financiële beleid.")
            .arg(year),
        QRectF(0, y, width, 14), 10);
    statement->setWordWrap(true);
    y += 18;
    signatureBlock(*page, QStringLiteral("Lid kascommissie"), 0, y);
    signatureBlock(*page, QStringLiteral("Lid kascommissie"), right, y);
    page->fitBand();
    return page;
}

std::unique_ptr<FreePageReport> JaarstukkenPages::reconciliation(const Settings& settings,
                                                                 const QString& year,
                                                                 const BankReconciliation& figures)
{
    auto page = framedPage(settings, QString::fromLatin1(ReconciliationTitle), year);
    const double width = page->bandWidth();
    // The closing date is printed 4 mm above the usual body top, under the heading.
    page->addText(QStringLiteral("Stand per %1")
                      .arg(figures.closingDate.toString(QStringLiteral("dd-MM-yyyy"))),
                  QRectF(0, kBodyTop - 4, width, kLine), 10);
    // The x positions of the account, name and three amount columns. The amounts are 34 mm wide
    // and right-aligned, so the last one ends at 186.
    const double columns[] = {0, 14, 80, 118, 152};
    const QString heads[] = {QStringLiteral("Rek."), QStringLiteral("Naam"),
                             QStringLiteral("Saldo boeken"), QStringLiteral("Saldo afschrift"),
                             QStringLiteral("Verschil")};
    double y = kBodyTop + 4;
    // The first two heads are 60 mm wide and left-aligned; the three amount heads are 34 mm wide
    // and right-aligned.
    for (int i = 0; i < 5; ++i)
        page->addText(heads[i], QRectF(columns[i], y, i < 2 ? 60 : 34, kLine), 10, true,
                      i < 2 ? Qt::AlignLeft : Qt::AlignRight);
    page->addRule(0, y + kLine + 0.5, width);
    y += kLine + 2;
    for (const BankReconciliationLine& line : figures.lines) {
        page->addText(QString::number(line.account), QRectF(columns[0], y, 14, kLine));
        page->addText(line.name, QRectF(columns[1], y, 64, kLine));
        page->addText(line.ledgerBalance.currency(), QRectF(columns[2], y, 34, kLine), 10, false,
                      Qt::AlignRight);
        // A line with a statement prints its closing balance, the difference, and under the name a
        // small note with the statement's date. That note adds kLine - 1, so such a line takes 11
        // mm instead of 6.
        if (line.statement) {
            page->addText(Money::fromEuros(line.statement->closingBalance).currency(),
                          QRectF(columns[3], y, 34, kLine), 10, false, Qt::AlignRight);
            page->addText(line.difference().currency(), QRectF(columns[4], y, 34, kLine), 10, false,
                          Qt::AlignRight);
            page->addText(QStringLiteral("afschrift van %1")
                              .arg(line.statement->date.toString(QStringLiteral("dd-MM-yyyy"))),
                          QRectF(columns[1], y + kLine - 1, 64, kLine - 1), 8);
            y += kLine - 1;
        } else {
            // Without a statement, the notice ends right-aligned at 152, in the statement balance
            // column.
            page->addText(QString::fromLatin1(NoStatementText),
                          QRectF(columns[3] - 30, y, 64, kLine), 9, false, Qt::AlignRight);
        }
        y += kLine;
    }
    // With no lines, a sentence stands in for the table body.
    if (figures.lines.isEmpty())
        page->addText(QStringLiteral("Geen bankrekening in gebruik."), QRectF(0, y, width, kLine));
    page->fitBand();
    return page;
}
