/*
 * Shows the open items of either the payables or the receivables table in one read-only grid, the
 * kind given at construction choosing the form name, caption, help heading and table. Three filter
 * boxes turn their text into a LIKE filter on date, description and amount of that shared table,
 * and onClose removes that filter again. The print button previews the report in m_print only when
 * one is set.
 */
#include "gui/overviews/open_items_overview_window.h"
#include "gui/app/read_only_lock.h"
#include "gui/overviews/report_preview_dialog.h"

#include "core/data/data_module.h"
#include "core/ledger/ledger.h"
#include "core/store/table.h"
#include "core/store/table_model.h"
#include "gui/overviews/journal_grid_delegate.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/filter_message.h"
#include "report/banded_report.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The grid's four columns in order; the first three are also the filter fields, matched by
// position to the three boxes.
const QStringList kFields{QStringLiteral("Datum"), QStringLiteral("Omschrijving"),
                          QStringLiteral("Bedrag"), QStringLiteral("Sel")};

QString formName(OpenItemsOverviewWindow::Kind kind)
{
    return QString::fromLatin1(kind == OpenItemsOverviewWindow::Kind::Payables
                                   ? OpenItemsOverviewWindow::PayablesFormName
                                   : OpenItemsOverviewWindow::ReceivablesFormName);
}

QString captionOf(OpenItemsOverviewWindow::Kind kind)
{
    return kind == OpenItemsOverviewWindow::Kind::Payables
               ? QStringLiteral("Overzicht nog te betalen (openstaande posten)")
               : QStringLiteral("Overzicht nog te ontvangen (openstaande posten)");
}

QString helpHeadingOf(OpenItemsOverviewWindow::Kind kind)
{
    return kind == OpenItemsOverviewWindow::Kind::Payables ? QStringLiteral("2.2 TE BETALEN")
                                                           : QStringLiteral("2.1 TE ONTVANGEN");
}

// Returns one of the shared tables, so the filter set here is seen by every other user of that
// table while the window is open.
Table& itemsOf(PageContext& context, OpenItemsOverviewWindow::Kind kind)
{
    return kind == OpenItemsOverviewWindow::Kind::Payables ? context.data.betalentabel
                                                           : context.data.ontvangentabel;
}
} // namespace

OpenItemsOverviewWindow::OpenItemsOverviewWindow(PageContext& context, Kind kind, QWidget* parent)
    : Page(context, formName(kind), captionOf(kind), helpHeadingOf(kind), parent),
      m_items(itemsOf(context, kind))
{
    m_model = new TableModel(&m_items, kFields, this);
    m_model->setHeaders(kFields);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new JournalGridDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // Fixed widths for date, amount and Sel; the description in column 1 takes the rest.
    m_grid->setColumnWidth(0, 100);
    m_grid->setColumnWidth(2, 120);
    m_grid->setColumnWidth(3, 40);
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildFilterPanel());
    column->addWidget(m_grid, 1);
    auto* print = new ColourButton(QStringLiteral(" Afdrukken "), content);
    print->setObjectName(QStringLiteral("SRColorButton1"));
    ReadOnlyLock::markSafe(print);
    connect(print, &QPushButton::clicked, this, [this] { SRColorButton1Click(); });
    column->addWidget(print, 0, Qt::AlignLeft);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);
}

QLineEdit* OpenItemsOverviewWindow::addFilterBox(const QString& objectName, int width)
{
    auto* box = new QLineEdit(this);
    ReadOnlyLock::markSafe(box);
    box->setObjectName(objectName);
    box->setFixedWidth(width);
    // All three boxes run the same handler, which reads every box at once.
    connect(box, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    m_boxes << box;
    return box;
}

QWidget* OpenItemsOverviewWindow::buildFilterPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("  FILTER    "), this);
    panel->setObjectName(QStringLiteral("filterPanel"));
    auto* row = new QHBoxLayout(panel);
    const struct
    {
        const char* caption;
        const char* name;
        int width;
    } boxes[] = {{"Datum", "Edit1", 100}, {"Omschrijving", "Edit2", 240}, {"Bedrag", "Edit3", 100}};
    for (const auto& box : boxes) {
        row->addWidget(new QLabel(QLatin1String(box.caption), panel));
        row->addWidget(addFilterBox(QLatin1String(box.name), box.width));
        row->addSpacing(12);
    }
    m_filterMessage = new FilterMessage(panel);
    row->addWidget(m_filterMessage, 4);
    row->addStretch(1);
    return panel;
}

void OpenItemsOverviewWindow::Edit1Change()
{
    // Every box uses LIKE, the date and amount too, so each is matched as a pattern; Sel has no
    // box and is never filtered.
    const QString like = QStringLiteral("LIKE");
    // Said beside the boxes, not in a box that would take the keyboard from the typist.
    m_filterMessage->showResult(BuildSearchFilter(
        m_items, 3, kFields.mid(0, 3), {m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text()},
        {like, like, like}, true));
}

void OpenItemsOverviewWindow::SRColorButton1Click()
{
    // Does nothing while no report has been given to m_print.
    if (m_print)
        ReportPreviewDialog::previewOrExplain(*m_print, *this);
}

void OpenItemsOverviewWindow::onShow()
{
    refreshTitle();
}

void OpenItemsOverviewWindow::onClose()
{
    for (QLineEdit* box : std::as_const(m_boxes)) {
        // Blocked so clearing does not rebuild the filter once per box; the table's filter is
        // removed directly below instead.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    m_filterMessage->clearMessage();
    m_items.setFilter(QString());
    m_items.setFiltered(false);
}
