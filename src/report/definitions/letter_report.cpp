/*
 * Prints a merged letter for each member row, each on a new page below a header with two logo
 * slots and the association name. At print start the template is read from the working copy in the
 * data directory, and a MergeTemplate is built on the letter's document. Each detail band then
 * merges the current row into that template and records the resulting plain text. The header is
 * set up from settings on every run, so logo or name changes apply to the next print.
 */
#include "report/definitions/letter_report.h"

#include "core/mail/member_merge.h"
#include "core/mail/merge_template.h"
#include "core/members/member_number.h"
#include "core/richtext/rtf_reader.h"
#include "core/settings/settings.h"
#include "core/store/table.h"
#include "report/item_style.h"
#include "report/report_image.h"
#include "report/report_label.h"
#include "report/report_rich_text.h"

#include <QDir>
#include <QFile>

namespace {
constexpr double kHeaderMm = 51;
constexpr double kDetailMm = 220;
} // namespace

LetterReport::LetterReport(Table& members, const Settings& settings, QObject* parent)
    : BandedReport(QString::fromLatin1(ReportName), parent), m_settings(settings), m_source(members)
{
    setDataSource(&m_source);
    ReportBand* header = addBand(BandKind::ColumnHeader, kHeaderMm);
    m_leftLogo = header->add<ReportImage>();
    m_rightLogo = header->add<ReportImage>();
    m_letterhead = header->add<ReportLabel>();
    m_letterhead->setFont(ItemStyle::defaultFont(10, true));
    m_letterhead->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The letterhead sits 8 mm above the bottom of the 51 mm header, so it occupies 43 to 49 mm.
    m_letterhead->setGeometry(QRectF(0, kHeaderMm - 8, bandWidth(), 6));
    ReportBand* detail = addBand(BandKind::Detail, kDetailMm);
    // Forcing a new page gives every member's letter its own page.
    detail->setForceNewPage(true);
    m_letter = detail->add<ReportRichText>();
    m_letter->setGeometry(QRectF(0, 0, bandWidth(), 10));
    // Each page's merge is thrown away after printing; keeping its undo steps costs time.
    m_letter->document()->setUndoRedoEnabled(false);
    onQuickRepBeforePrint([this](bool& proceed) { QuickRepBeforePrint(proceed); });
    detail->onBeforePrint([this](ReportBand&, bool&) { DetailBand1BeforePrint(); });
}

void LetterReport::setExtras(const MergeExtras& extras)
{
    m_extras = extras;
}

LetterReport::~LetterReport() = default;

void LetterReport::QuickRepBeforePrint(bool&)
{
    setDocumentName(QStringLiteral("Brief"), m_settings.AssociationName());
    QFile working(QDir(m_settings.DataDirectory()).filePath(QString::fromLatin1(WorkingCopy)));
    m_template.clear();
    m_printed.clear();
    m_letterhead->setCaption(m_settings.AssociationName());
    // A working copy that cannot be opened leaves the template empty, and the merge then starts
    // from an empty text.
    if (working.open(QIODevice::ReadOnly))
        RtfReader::readInto(working.readAll(), m_template);
    // The letter goes into the page's text as it always did, but once: every page merges
    // into a copy of the result.
    m_letter->setContentFrom(m_template);
    m_merge = std::make_unique<MergeTemplate>(*m_letter->document());

    const MailAndLogoRecord& logo = m_settings.mailAndLogo();
    m_leftLogo->clear();
    m_leftLogo->loadFromFile(m_settings.LogoFile()); // a missing logo prints none
    m_rightLogo->setImage(m_leftLogo->image());
    // The logo size from settings is in pixels and is clamped at zero before conversion to mm.
    // Both slots share one image and one size, and the right one starts at half the band width.
    const double width = ReportImage::pixelsToMm(qMax(0, m_settings.LogoWidth()));
    const double height = ReportImage::pixelsToMm(qMax(0, m_settings.LogoHeight()));
    for (ReportImage* image : {m_leftLogo, m_rightLogo})
        image->setStretch(true);
    m_leftLogo->setGeometry(QRectF(0, 0, width, height));
    m_rightLogo->setGeometry(QRectF(bandWidth() / 2, 0, width, height));
    m_leftLogo->setEnabled(logo.PrintLogo && logo.PrintLogoLeft);
    m_rightLogo->setEnabled(logo.PrintLogo && logo.PrintLogoRight);
}

void LetterReport::DetailBand1BeforePrint()
{
    // The data source walks the rows without moving the table's cursor; the member number
    // is no field of it and is read by the row.
    const Table& members = m_source.table();
    // Without a database the member number passed to the merge is 0.
    const int number = members.database() ? MemberNumber::of(*members.database(),
                                                             members.rowIdAt(m_source.currentRow()))
                                          : 0;
    m_letter->setDocument(
        m_merge->merged(MemberMerge::valueSource(m_extras, number, [this](const QString& field) {
            return m_source.value(field).toString();
        })));
    // Kept per page so printedLetters reflects the last run; the list is cleared at the start of
    // each run.
    m_printed << m_letter->document()->toPlainText();
}
