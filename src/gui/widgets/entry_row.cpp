#include "gui/widgets/entry_row.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/widgets/amount_edit.h"
#include "gui/widgets/date_box.h"
#include "gui/widgets/page_title_bar.h"

EntryRow::EntryRow(const QString& dateName, const QString& descriptionName,
                   const QString& amountName, QWidget* parent)
    : QWidget(parent), m_date(new DateBox(QDate::currentDate(), this)),
      m_description(new QLineEdit(this)), m_amount(new AmountEdit(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(PageTitleBar::boldLabel(QStringLiteral("Datum"), this), 0, 0);
    grid->addWidget(PageTitleBar::boldLabel(QStringLiteral("Omschrijving"), this), 0, 1);
    grid->addWidget(PageTitleBar::boldLabel(QStringLiteral("Bedrag"), this), 0, 2);

    m_date->setObjectName(dateName);
    m_description->setObjectName(descriptionName);
    // The width of the journal's and open items' description field: more would be cut off.
    m_description->setMaxLength(40);
    m_description->setMinimumWidth(180);
    m_amount->setObjectName(amountName);
    m_amount->setMinimumWidth(100);
    // Picking a date in the calendar leads on to the description.
    connect(m_date->calendarWidget(), &QCalendarWidget::clicked, m_description,
            [this] { m_description->setFocus(); });
    grid->addWidget(m_date, 1, 0);
    grid->addWidget(m_description, 1, 1);
    grid->addWidget(m_amount, 1, 2);

    // Under the row, only while the amount is no amount: what the box expects.
    auto* hint = new QLabel(this);
    hint->setObjectName(amountName + QStringLiteral("Hint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette palette = hint->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    hint->setPalette(palette);
    hint->hide();
    connect(m_amount, &AmountEdit::hintChanged, hint, [hint](const QString& text) {
        hint->setText(text);
        hint->setVisible(!text.isEmpty());
    });
    grid->addWidget(hint, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
}
