/*
 * Lets the treasurer close the financial year on a chosen date. closeYear runs once per visit. It
 * picks the year to archive through chooseYear, asks for confirmation, offers a backup and runs
 * YearEndClose through runAction. It then disables the button, which onShow enables again on the
 * next visit. chooseYear reads the years found in the journal and only asks when there are
 * several.
 */
#include "gui/setup/year_end_close_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/administration_name.h"
#include "core/yearclose/journal_years.h"
#include "core/yearclose/year_end_close.h"
#include "gui/app/dialogs.h"
#include "gui/setup/backup_offer.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/date_box.h"

YearEndCloseWindow::YearEndCloseWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Afsluiten boekjaar"),
           QStringLiteral("3.5 JAAR AFSLUITEN"), parent)
{
    BottomRow bottom;
    // This window shows no journal number in its bottom row.
    bottom.lastNumber = false;
    buildFrame(buildContent(), bottom);
    // Connected after buildContent, because that is where m_closeYear is created.
    connect(m_closeYear, &QPushButton::clicked, this, &YearEndCloseWindow::closeYear);
}

QWidget* YearEndCloseWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString& text :
         {QStringLiteral("Het jaar wordt eerst als geheel bewaard in het archief."),
          QStringLiteral("De gehele administratie wordt leeggemaakt."),
          QStringLiteral("De financiele rekeningen worden opnieuw geboekt t.o.v. het eigen "
                         "vermogen."),
          QStringLiteral("Openstaande posten blijven bestaan."),
          QStringLiteral("De contributie-overzichten worden één jaar doorgeschoven.")})
        column->addWidget(boldLabel(text, content));
    column->addSpacing(12);
    auto* warning =
        boldLabel(QStringLiteral("MAAK VOORDAT JE DEZE ACTIE KIEST, EEN BACKUP !"), content);
    warning->setObjectName(QStringLiteral("backupWarning"));
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(palette);
    column->addWidget(warning);
    column->addSpacing(20);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(boldLabel(QStringLiteral("Kies de afsluitdatum"), content));
    m_closingDate = new DateBox(QDate::currentDate(), content);
    m_closingDate->setObjectName(QStringLiteral("DateTimePicker1"));
    dateRow->addWidget(m_closingDate);
    dateRow->addStretch(1);
    column->addLayout(dateRow);
    column->addSpacing(12);

    m_closeYear = new ColourButton(QStringLiteral(" jaar afsluiten  "), content);
    m_closeYear->setObjectName(QStringLiteral("SRColorButton1"));
    QFont font = m_closeYear->font();
    font.setBold(true);
    m_closeYear->setFont(font);
    // A face colour other than the green of the post buttons sets this action apart.
    m_closeYear->setFaceColour(QColor(250, 200, 170));
    column->addWidget(m_closeYear, 0, Qt::AlignLeft);
    column->addStretch(1);
    return content;
}

bool YearEndCloseWindow::canCloseYear() const
{
    return m_closeYear->isEnabled();
}

void YearEndCloseWindow::closeYear()
{
    // After a successful close the button is disabled, so a second press in the same visit, or a
    // direct call, ends here.
    if (!canCloseYear())
        return;
    const std::optional<int> year = chooseYear();
    if (!year)
        return;
    // The window itself tells the user to make a backup first; pressing on without a word
    // would empty the journal before anyone could.
    const QString closingDate = m_closingDate->date().toString(QStringLiteral("dd-MM-yyyy"));
    const QString administration = AdministrationName::inSentence(m_settings);
    // The question names the administration, the closing date and the archive file
    // archief/<year>.abs; answering no leaves the books untouched.
    if (!dialogs().question(this,
                            QStringLiteral("Het boekjaar van %1 afsluiten per %2? Eerst wordt %3 "
                                           "als geheel bewaard in het archief (archief/%3.abs). "
                                           "Daarna wordt het journaal leeggemaakt; de "
                                           "balansrekeningen beginnen opnieuw met hun saldo.")
                                .arg(administration, closingDate, QString::number(*year)),
                            QStringLiteral("Bevestiging")))
        return;
    // When goOnWithout returns false, the close stops before anything is changed.
    if (!BackupOffer::goOnWithout(*this, administration))
        return;
    // The date is read again when the action runs; year is copied into the lambda.
    const Result result = runAction(
        [this, year] { return YearEndClose(m_data, m_ledger).run(m_closingDate->date(), *year); });
    // On failure the button stays enabled, so the close can be tried again.
    if (!result)
        return;
    // Disabled before the notice and message are shown, so the close cannot run twice in this
    // visit.
    m_closeYear->setEnabled(false);
    showUnplacedNotice();
    dialogs().information(this,
                          QStringLiteral("Het boekjaar van %1 is afgesloten per %2.")
                              .arg(administration, closingDate),
                          QStringLiteral("Afsluiten boekjaar"));
}

std::optional<int> YearEndCloseWindow::chooseYear()
{
    QList<int> years;
    // A read error is shown and ends the close as if it were cancelled.
    if (const Result read = YearEndClose(m_data, m_ledger).journalYears(&years); !read) {
        dialogs().error(this, read.error);
        return std::nullopt;
    }
    // An empty journal has no year of its own, so the year comes from JournalYears::endingOn and
    // the closing date.
    if (years.isEmpty())
        return JournalYears::endingOn(m_closingDate->date());
    if (years.size() == 1)
        return years.first();
    QStringList items;
    for (int year : std::as_const(years))
        items << QString::number(year);
    // Closing on new year's day closes the year before it.
    const int likely = years.indexOf(JournalYears::endingOn(m_closingDate->date()));
    // With, say, three years in the journal, the year derived from the closing date is
    // preselected; when it is not among them, indexOf gives -1 and qMax selects the first item.
    const std::optional<int> chosen = dialogs().chooseItem(
        this, QStringLiteral("Afsluiten boekjaar"),
        QStringLiteral("Het journaal bevat regels uit %1 jaren. Welk jaar wordt afgesloten en "
                       "gearchiveerd?")
            .arg(years.size()),
        items, qMax(0, likely));
    // A cancelled dialog or an index outside the list yields nothing.
    if (!chosen || *chosen < 0 || *chosen >= years.size())
        return std::nullopt;
    return years.at(*chosen);
}

void YearEndCloseWindow::onShow()
{
    refreshTitle();
    // Re-enabled on each visit, which allows one close per visit.
    m_closeYear->setEnabled(true);
}
