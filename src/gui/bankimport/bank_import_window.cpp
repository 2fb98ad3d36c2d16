/*
 * Builds the bank-statement import page and drives a BankImport object through its steps. Choosing
 * a file reads it, asks for a bank account for each IBAN that has none yet, lets the import
 * propose an account per line, and shows the result as one grid row per import line, matched by
 * index. The user picks an account or an open item for the selected row and ticks lines; posting
 * then books the ticked lines through the import in one call. m_loaded keeps the post button off
 * until a statement has been read and mapped, and m_filling keeps the grid's own writes from being
 * taken as the user's ticks.
 */
#include "gui/bankimport/bank_import_window.h"

#include "core/amount_format.h"
#include "core/bankimport/bank_file_reader.h"
#include "core/books/account_book.h"
#include "core/data/chart_of_accounts.h"
#include "core/data/data_module.h"
#include "core/money/money.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/bankimport/bank_account_choice.h"
#include "gui/widgets/colour_button.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid column order; the header labels in buildContent and the texts list in fillRow follow it
// index for index, and ColumnCount is the table's width.
enum Column
{
    Tick,
    Date,
    Amount,
    Name,
    Iban,
    Text,
    Account,
    Reason,
    State,
    ColumnCount
};

// An amount in the house currency, formatted by Money with its currency sign.
QString money(qint64 cents)
{
    return Money::fromCents(cents).currency();
}

// An amount in the statement's own currency, under the separators in force: "CHF 2.187,00".
QString money(qint64 cents, const QString& currency)
{
    // No currency or euro uses the house format; any other currency puts its code before the plain
    // number, as in "CHF 2.187,00".
    if (currency.isEmpty() || currency == QLatin1String("EUR"))
        return money(cents);
    return currency + QLatin1Char(' ') + Money::fromCents(cents).format();
}

// Maps each account number in the chart to its name, read anew from the data module on every call.
QMap<int, QString> accountNames(DataModule& data)
{
    QMap<int, QString> names;
    const AccountBook chart = AccountBook::read(data);
    for (int account : chart.numbers())
        names.insert(account, chart.Naam(account));
    return names;
}

// The object name lets the button be found by name later, for instance with findChild.
QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

BankImportWindow::BankImportWindow(PageContext& context, QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Bankafschrift inlezen"),
           QStringLiteral("1.7 BANKAFSCHRIFT INLEZEN"), parent)
{
    // buildContent creates every child widget before buildFrame receives the content widget.
    buildFrame(buildContent());
}

QWidget* BankImportWindow::buildContent()
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    auto* fileRow = new QHBoxLayout;
    auto* choose = button(QStringLiteral(" Bestand kiezen... "), "chooseFileButton", content);
    connect(choose, &QPushButton::clicked, this, &BankImportWindow::chooseFile);
    fileRow->addWidget(choose);
    m_file = new QLabel(QStringLiteral("Kies het afschrift dat de bank heeft gegeven (camt.053, "
                                       "zip, CSV, TAB of MT940)."),
                        content);
    m_file->setObjectName(QStringLiteral("fileLabel"));
    fileRow->addWidget(m_file, 1);
    column->addLayout(fileRow);
    m_check = new QLabel(content);
    m_check->setObjectName(QStringLiteral("checkLabel"));
    m_check->setWordWrap(true);
    m_check->setTextFormat(Qt::RichText);
    column->addWidget(m_check);

    // Starts with no rows; fillGrid sets the row count from the import's lines.
    m_grid = new QTableWidget(0, ColumnCount, content);
    m_grid->setObjectName(QStringLiteral("linesGrid"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Datum"), QStringLiteral("Bedrag"),
                                       QStringLiteral("Tegenpartij"), QStringLiteral("IBAN"),
                                       QStringLiteral("Omschrijving"), QStringLiteral("Rekening"),
                                       QStringLiteral("Reden"), QStringLiteral("Status")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers, so the only change the user can make in the grid is the tick check box,
    // reported through cellChanged.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    // The description column takes the width left over by the other columns.
    m_grid->horizontalHeader()->setSectionResizeMode(Text, QHeaderView::Stretch);
    m_grid->setMinimumHeight(220);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &BankImportWindow::lineSelected);
    // cellChanged also fires when code calls setItem, which is why tickChanged ignores it while
    // m_filling is set.
    connect(m_grid, &QTableWidget::cellChanged, this, &BankImportWindow::tickChanged);
    column->addWidget(m_grid, 1);
    column->addWidget(buildChoiceRow(content));

    auto* postRow = new QHBoxLayout;
    m_post = postButton(QStringLiteral(" Doorboeken     "), content);
    connect(m_post, &QPushButton::clicked, this, &BankImportWindow::post);
    postRow->addWidget(m_post);
    postRow->addWidget(new QLabel(QStringLiteral("Alleen aangevinkte regels worden geboekt, "
                                                 "alle tegelijk."),
                                  content),
                       1);
    column->addLayout(postRow);
    return content;
}

QSize BankImportWindow::sizeHint() const
{
    // At least 1340 by 680, or more if Page asks for more.
    return Page::sizeHint().expandedTo(QSize(1340, 680));
}

QWidget* BankImportWindow::buildChoiceRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Rekening:"), row));
    m_accounts = new QComboBox(row);
    m_accounts->setObjectName(QStringLiteral("accountBox"));
    layout->addWidget(m_accounts, 1);
    auto* apply = button(QStringLiteral(" Toepassen "), "applyAccountButton", row);
    connect(apply, &QPushButton::clicked, this, &BankImportWindow::applyAccount);
    layout->addWidget(apply);
    layout->addWidget(new QLabel(QStringLiteral("  of open post:"), row));
    m_openItems = new QComboBox(row);
    m_openItems->setObjectName(QStringLiteral("openItemBox"));
    layout->addWidget(m_openItems, 1);
    auto* settle = button(QStringLiteral(" Afletteren "), "applyOpenItemButton", row);
    connect(settle, &QPushButton::clicked, this, &BankImportWindow::applyOpenItem);
    layout->addWidget(settle);
    auto* remember = button(QStringLiteral(" Onthoud deze keuze "), "rememberButton", row);
    connect(remember, &QPushButton::clicked, this, &BankImportWindow::rememberChoice);
    layout->addWidget(remember);
    return row;
}

void BankImportWindow::onShow()
{
    refreshTitle();
    showLastNumber();
    // The names are read on every show, so the account box and accountText follow the chart as it
    // stands now.
    const QMap<int, QString> names = accountNames(m_data);
    m_names = names;
    m_accounts->clear();
    // 201 and 211 cannot be chosen directly; the grid shows them only for the open-item kinds in
    // accountText.
    for (int account : ChartOfAccounts::PostingAccounts())
        if (account != 201 && account != 211)
            m_accounts->addItem(QStringLiteral("%1 %2").arg(account).arg(names.value(account)),
                                account);
    // Stays off until a file has been read and every IBAN mapped.
    m_post->setEnabled(m_loaded);
}

void BankImportWindow::chooseFile()
{
    const QString path =
        dialogs().getOpenFileName(this, QStringLiteral("Bankafschrift kiezen"), QString(),
                                  QStringLiteral("Bankafschriften (%1);;Alle bestanden (*)")
                                      .arg(BankFileReader::namePatterns()));
    // A cancelled file dialog leaves the statement already loaded untouched.
    if (path.isEmpty())
        return;
    // Cleared first, so a failed read also leaves the button off on the next onShow.
    m_loaded = false;
    // A read error or a refused IBAN mapping empties the grid and the check text and disables
    // posting, so nothing half-read is left on screen.
    if (!runAction([&] { return m_import.readFile(path); }) || !mapIbans()) {
        m_grid->setRowCount(0);
        m_check->clear();
        m_post->setEnabled(false);
        return;
    }
    // Proposals are made only once every IBAN has a bank account.
    m_import.propose(m_settings.AssociationName());
    m_loaded = true;
    m_file->setText(QFileInfo(path).fileName());
    // An invalid date means this file has not been read before.
    if (m_import.importedBefore().isValid())
        dialogs().information(
            this, QStringLiteral("Dit bestand is al ingelezen op %1. Regels die toen zijn geboekt "
                                 "staan op \"al ingelezen\" en worden niet opnieuw geboekt.")
                      .arg(m_import.importedBefore().toString(QStringLiteral("dd-MM-yyyy"))));
    showCheck();
    fillGrid();
    m_post->setEnabled(true);
}

bool BankImportWindow::mapIbans()
{
    const QMap<int, QString> names = accountNames(m_data);
    QStringList choices;
    // Rows are listed from 101 up to 109, so row index = account - 101, the same arithmetic
    // BankAccountChoice::ask uses to pick its opening row.
    for (int account = 101; account <= 109; ++account)
        choices << QStringLiteral("%1 %2").arg(account).arg(names.value(account));
    for (const QString& iban : m_import.unmappedIbans()) {
        const int account =
            BankAccountChoice::ask(dialogs(), this, iban, choices, m_import.suggestedAccount());
        // A cancelled choice for any IBAN aborts the whole read.
        if (account == 0) {
            dialogs().information(this, QStringLiteral("Zonder bankrekening voor IBAN %1 kan "
                                                       "het afschrift niet worden ingelezen.")
                                            .arg(iban));
            return false;
        }
        // Each mapping is stored when it is made; mappings made before a later refusal are not
        // undone here.
        if (!runAction([&] { return m_import.mapIban(iban, account); }))
            return false;
    }
    return true;
}

void BankImportWindow::showCheck()
{
    QStringList parts;
    // One line per IBAN check, joined with <br> in the rich-text label.
    for (const BankImport::Check& check : m_import.checks()) {
        QString line =
            QStringLiteral("<b>%1</b> (rekening %2): ").arg(check.iban).arg(check.account);
        if (!check.balancesKnown) {
            line += QStringLiteral("het bestand geeft geen saldi; regels samen %1.")
                        .arg(money(check.entriesCents, check.currency));
        } else {
            // Example: opening 1.000,00 plus entries 250,00 gives 1.250,00; if the bank closes at
            // 1.240,00, the difference shown is closing - opening - entries = -10,00.
            line += QStringLiteral("beginsaldo %1 + regels %2 = %3; eindsaldo volgens de bank %4 ")
                        .arg(money(check.openingCents, check.currency),
                             money(check.entriesCents, check.currency),
                             money(check.openingCents + check.entriesCents, check.currency),
                             money(check.closingCents, check.currency));
            line +=
                check.adds
                    ? QStringLiteral("<b>klopt</b>.")
                    : QStringLiteral("<b><font color=\"#c00000\">klopt niet (verschil "
                                     "%1)</font></b>.")
                          .arg(money(check.closingCents - check.openingCents - check.entriesCents,
                                     check.currency));
        }
        // A warning is added when this statement does not continue from where the previous one
        // ended.
        if (check.differsFromPrevious())
            line += QStringLiteral("<br><font color=\"#c00000\">Let op: het vorige afschrift "
                                   "eindigde op %1 met %2; dit begint met %3. Er ontbreekt een "
                                   "afschrift of de afschriften overlappen.</font>")
                        .arg(check.previous.date.toString(QStringLiteral("dd-MM-yyyy")),
                             money(check.previous.cents, check.currency),
                             money(check.openingCents, check.currency));
        parts << line;
    }
    m_check->setText(parts.join(QStringLiteral("<br>")));
}

QString BankImportWindow::accountText(const BankProposal& proposal) const
{
    switch (proposal.kind) {
    case BankProposal::Kind::None:
        return QStringLiteral("zelf kiezen");
    case BankProposal::Kind::Account:
        return QStringLiteral("%1 %2").arg(proposal.account).arg(m_names.value(proposal.account));
    case BankProposal::Kind::SettleReceivables:
        return QStringLiteral("211 open post");
    case BankProposal::Kind::SettlePayable:
        return QStringLiteral("201 open post");
    case BankProposal::Kind::ReopenReceivable:
        return QStringLiteral("211 terug open");
    }
    // Reached only for a kind outside the enum; without it, control would fall off the end of a
    // non-void function.
    return {};
}

void BankImportWindow::fillGrid()
{
    // Held true over the whole refill, so no setItem call here reaches tickChanged and overwrites
    // a line's ticked flag.
    m_filling = true;
    m_grid->setRowCount(int(m_import.lines().size()));
    for (int row = 0; row < m_grid->rowCount(); ++row)
        fillRow(row);
    // resizeColumnsToContents resets the Text section's resize mode, so the stretch is set again
    // afterwards.
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setSectionResizeMode(Text, QHeaderView::Stretch);
    m_filling = false;
}

void BankImportWindow::fillRow(int row)
{
    // Restoring the old value keeps it true when fillGrid calls this, while a call on its own
    // still masks its own setItem calls.
    const bool wasFilling = m_filling;
    m_filling = true;
    const BankImportLine& line = m_import.lines()[row];
    const BankEntry& e = line.entry;
    auto* tick = new QTableWidgetItem;
    // NotProcessed lines get no check box and are not enabled, so they can never be ticked from
    // the grid.
    if (line.state != BankImportLine::State::NotProcessed) {
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    } else {
        tick->setFlags(Qt::ItemIsSelectable);
    }
    m_grid->setItem(row, Tick, tick);
    // Indexed by Column; the first entry stays blank because the Tick cell is the check-box item
    // set above.
    const QStringList texts{QString(),
                            e.bookingDate.toString(QStringLiteral("dd-MM-yyyy")),
                            money(e.amountCents, e.currency),
                            e.counterpartyName,
                            e.counterpartyIban,
                            e.remittanceText,
                            accountText(line.proposal),
                            line.proposal.reason,
                            BankImportLine::stateText(line.state)};
    // Starts at Date because the Tick cell is already set.
    for (int column = Date; column < ColumnCount; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        if (column == Amount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(row, column, item);
    }
    m_filling = wasFilling;
}

int BankImportWindow::currentLine() const
{
    const int row = m_grid->currentRow();
    // -1 when no row is current, or when the row has no matching import line.
    return row >= 0 && row < m_import.lines().size() ? row : -1;
}

void BankImportWindow::lineSelected()
{
    m_openItems->clear();
    const int row = currentLine();
    if (row < 0)
        return;
    // A positive amount is money coming in and lists open receivables; zero or negative lists open
    // payables.
    const bool in = m_import.lines()[row].entry.amountCents > 0;
    const auto& items = in ? m_import.match().receivables : m_import.match().payables;
    // Each item's rowId is kept as its data, and applyOpenItem reads it back with toLongLong.
    for (const BankMatchData::OpenItem& item : items)
        m_openItems->addItem(QStringLiteral("%1  %2  %3")
                                 .arg(item.date.toString(QStringLiteral("dd-MM-yyyy")),
                                      item.description, AmountFormat::currency(item.amount)),
                             item.rowId);
}

void BankImportWindow::tickChanged(int row, int column)
{
    if (m_filling || column != Tick || row < 0 || row >= m_import.lines().size())
        return;
    // Writes the tick straight into the import's line, which is what posting books from.
    m_import.lines()[row].ticked = m_grid->item(row, Tick)->checkState() == Qt::Checked;
}

void BankImportWindow::applyAccount()
{
    const int row = currentLine();
    if (row < 0 || m_accounts->currentIndex() < 0)
        return;
    // The account number is the combo box item's data, set in onShow.
    m_import.chooseAccount(row, m_accounts->currentData().toInt());
    BankImportLine& line = m_import.lines()[row];
    // Only a New line is ticked automatically; lines in any other state keep their tick as it was.
    if (line.state == BankImportLine::State::New)
        line.ticked = true;
    // Redraws just this row, so the proposal, reason and state columns show the new choice.
    fillRow(row);
}

void BankImportWindow::applyOpenItem()
{
    const int row = currentLine();
    if (row < 0 || m_openItems->currentIndex() < 0)
        return;
    m_import.chooseOpenItem(row, m_openItems->currentData().toLongLong());
    BankImportLine& line = m_import.lines()[row];
    if (line.state == BankImportLine::State::New)
        line.ticked = true;
    fillRow(row);
}

void BankImportWindow::rememberChoice()
{
    const int row = currentLine();
    if (row < 0)
        return;
    // The message quotes the line's proposed account as it stands after the choice has been
    // stored.
    if (runAction([&] { return m_import.rememberChoice(row); }))
        dialogs().information(this, QStringLiteral("Voortaan wordt deze tegenpartij op "
                                                   "rekening %1 voorgesteld.")
                                        .arg(m_import.lines()[row].proposal.account));
}

void BankImportWindow::post()
{
    BankImport::BookOptions options;
    // Copied from the settings on every post, so a changed setting applies from the next booking.
    options.CombinedGroup440 = m_settings.options().CombinedGroup440;
    // A "no" to either question returns before anything is booked; each "yes" sets a flag that
    // tells book the user accepted that condition.
    if (!m_import.addsUp()) {
        if (!dialogs().question(this,
                                QStringLiteral("Het afschrift sluit niet: beginsaldo plus "
                                               "de regels is niet het eindsaldo van de "
                                               "bank. Toch doorboeken?"),
                                QStringLiteral("Bankafschrift inlezen")))
            return;
        options.confirmedUnbalanced = true;
    }
    if (m_import.tickedRepeats() > 0) {
        if (!dialogs().question(this,
                                QStringLiteral("Er zijn %1 regels aangevinkt die al "
                                               "eerder zijn ingelezen. Toch nog eens "
                                               "boeken?")
                                    .arg(m_import.tickedRepeats()),
                                QStringLiteral("Bankafschrift inlezen")))
            return;
        options.confirmedRepeats = true;
    }
    // The result also carries the last journal number booked, shown next.
    const Result result = runAction([&] { return m_import.book(options); });
    if (!result)
        return;
    showLastNumber(result.lastJournalNumber);
    // Refills the grid so each line shows its state after booking.
    fillGrid();
    showProcessedNotice();
}
