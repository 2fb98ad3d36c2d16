/*
 * Shows the sent-mail table in a read-only grid with the current message's text below it, filters
 * it through four boxes and deletes the current record. The grid and the table each have a current
 * row, and two connections keep them in step. Guards stop a change on one side from looping back.
 * The count, the text and the grid position are refreshed after every filter change and deletion.
 */
#include "gui/mail/sent_mail_log_window.h"

#include "core/data/data_module.h"
#include "core/mail/sent_mail_log.h"
#include "core/members/member_filter.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "gui/app/dialogs.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Filter fields in the order of the four boxes. Tijd is shown in the grid but cannot be filtered.
const QStringList& filterFields()
{
    static const QStringList fields{QStringLiteral("Datum"), QStringLiteral("Mnaam"),
                                    QStringLiteral("Madres"), QStringLiteral("Monderwerp")};
    return fields;
}
} // namespace

SentMailLogWindow::SentMailLogWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Overzicht verzonden mailtjes"),
           QStringLiteral("4.4 VERZONDEN E-MAIL"), parent),
      m_log(context.data.mailtjestabel)
{
    auto* content = new QWidget(this);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    // Five table fields are shown as columns, then renamed for display: Mnaam as Naam, Madres as
    // Adres and Monderwerp as Onderwerp.
    m_model =
        new TableModel(&m_log,
                       {QStringLiteral("Datum"), QStringLiteral("Tijd"), QStringLiteral("Mnaam"),
                        QStringLiteral("Madres"), QStringLiteral("Monderwerp")},
                       this);
    m_model->setHeaders({QStringLiteral("Datum"), QStringLiteral("Tijd"), QStringLiteral("Naam"),
                         QStringLiteral("Adres"), QStringLiteral("Onderwerp")});
    m_grid = new QTableView(content);
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only, with single selection of whole rows, so a click only moves the current record.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 90);
    m_grid->setColumnWidth(1, 70);
    m_grid->setColumnWidth(2, 160);
    m_grid->setColumnWidth(3, 220);
    m_grid->setMinimumSize(640, 220);
    left->addWidget(m_grid, 1);
    m_text = new QTextEdit(content);
    m_text->setObjectName(QStringLiteral("DBRichEdit1"));
    m_text->setReadOnly(true);
    m_text->setMinimumHeight(160);
    left->addWidget(m_text, 1);
    row->addLayout(left, 1);
    row->addWidget(buildFilterPanel(), 0, Qt::AlignTop);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);

    // From grid to table: the table is moved only when the row differs, so the move does not come
    // back as a second change.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid() && index.row() != m_log.row())
                    m_log.moveToRow(index.row());
                showCurrent();
            });
    // From table to grid: any cursor move, including one from filtering or deleting, refreshes the
    // text and the grid position.
    connect(&m_log, &Table::currentChanged, this, [this] { showCurrent(); });
}

QWidget* SentMailLogWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER    "), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* grid = new QGridLayout(panel);
    const QStringList captions{QStringLiteral("Datum"), QStringLiteral("Naam"),
                               QStringLiteral("Adres"), QStringLiteral("Onderwerp")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        box->setMinimumWidth(160);
        connect(box, &QLineEdit::textChanged, this, &SentMailLogWindow::Edit1Change);
        m_boxes << box;
        grid->addWidget(new QLabel(captions[i], panel), i, 0);
        grid->addWidget(box, i, 1);
    }
    m_filterMessage = new FilterMessage(panel);
    m_filterMessage->setWordWrap(true);
    // Rows 0 to 3 hold the boxes. The message, the count and the delete row follow at rows 4, 5
    // and 6.
    grid->addWidget(m_filterMessage, 4, 0, 1, 2);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(boldLabel(QStringLiteral("Totaal getoonde e-mails:"), panel));
    m_count = boldLabel(QStringLiteral("0000"), panel);
    m_count->setObjectName(QStringLiteral("Label2"));
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    grid->addLayout(countRow, 5, 0, 1, 2);
    auto* deleteRow = new QHBoxLayout;
    auto* remove = new ColourButton(QStringLiteral(" Verwijderen "), panel);
    remove->setObjectName(QStringLiteral("SRColorButton7"));
    remove->setToolTip(QStringLiteral("Record verwijderen"));
    connect(remove, &QPushButton::clicked, this, &SentMailLogWindow::SRColorButton7Click);
    deleteRow->addWidget(remove);
    m_confirm = new QCheckBox(QStringLiteral("bevest. vragen"), panel);
    m_confirm->setObjectName(QStringLiteral("CheckBox1"));
    // Asking for confirmation before a delete is on by default.
    m_confirm->setChecked(true);
    deleteRow->addWidget(m_confirm);
    deleteRow->addStretch(1);
    grid->addLayout(deleteRow, 6, 0, 1, 2);
    return panel;
}

void SentMailLogWindow::onShow()
{
    refreshTitle();
    showCount();
    showCurrent();
}

void SentMailLogWindow::onClose()
{
    for (QLineEdit* box : std::as_const(m_boxes)) {
        // Signals are blocked so that clearing does not refilter four times; the filter is removed
        // once below.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    MemberFilter::clear(m_log);
}

void SentMailLogWindow::Edit1Change()
{
    QStringList values;
    for (const QLineEdit* box : std::as_const(m_boxes))
        values << box->text();
    m_filterMessage->showResult(MemberFilter::apply(m_log, filterFields(), values));
    showCount();
    showCurrent();
}

void SentMailLogWindow::SRColorButton7Click()
{
    // There is nothing to delete on an inactive or empty table.
    if (!m_log.isActive() || m_log.recordCount() == 0)
        return;
    if (m_confirm->isChecked() && !dialogs().question(this, QStringLiteral("Record verwijderen??"),
                                                      QStringLiteral("Bevestiging")))
        return;
    // runAction wraps the removal, and the count and text are refreshed afterwards whatever its
    // result.
    runAction([this] { return SentMailLog::removeCurrent(m_log); });
    showCount();
    showCurrent();
}

void SentMailLogWindow::showCurrent()
{
    // has needs an active, non-empty table with a current row. Otherwise the text is cleared.
    const bool has = m_log.isActive() && m_log.recordCount() > 0 && m_log.row() >= 0;
    m_text->setPlainText(has ? m_log.asString(QStringLiteral("Mmail")) : QString());
    // The grid is moved only when it disagrees. Its own row-change handler then finds the rows
    // equal and leaves the table alone.
    if (has && m_grid->currentIndex().row() != m_log.row())
        m_grid->setCurrentIndex(m_model->index(m_log.row(), 0));
}

void SentMailLogWindow::showCount()
{
    const int count = m_log.isActive() ? m_log.recordCount() : 0;
    // Padded with zeros to four digits, so 42 shows as 0042. An inactive table shows 0000.
    m_count->setText(QStringLiteral("%1").arg(count, 4, 10, QLatin1Char('0')));
}
