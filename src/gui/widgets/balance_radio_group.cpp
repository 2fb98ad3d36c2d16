#include "gui/widgets/balance_radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

BalanceRadioGroup::BalanceRadioGroup(const QString& title, const QStringList& captions,
                                     QWidget* parent, int rowsPerColumn)
    : QGroupBox(title, parent), m_group(new QButtonGroup(this))
{
    // The heading stands out like the window's other headings; the options stay plain.
    QFont plain = font();
    // Set explicitly, so the options do not inherit the heading's weight.
    plain.setBold(false);
    QFont bold = plain;
    bold.setBold(true);
    setFont(bold);
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(6, 4, 6, 4);
    const int rows = rowsPerColumn > 0 ? rowsPerColumn : int(captions.size());
    for (int i = 0; i < captions.size(); ++i) {
        // Each column is an option and its balance, under a balance heading of its own; an
        // empty grid column keeps a balance apart from the next column's names.
        const int column = 3 * (i / qMax(rows, 1));
        if (column > 0 && i % qMax(rows, 1) == 0)
            grid->setColumnMinimumWidth(column - 1, 8);
        if (i % qMax(rows, 1) == 0) {
            auto* heading = new QLabel(this);
            heading->setFont(plain);
            heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(heading, 0, column + 1);
            grid->setColumnStretch(column, 1);
            m_headings.append(heading);
        }
        auto* button = new QRadioButton(this);
        button->setFont(plain);
        button->setObjectName(QStringLiteral("option%1").arg(i));
        auto* balance = new QLabel(this);
        balance->setFont(plain);
        balance->setObjectName(QStringLiteral("balance%1").arg(i));
        balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        balance->setMinimumWidth(
            balance->fontMetrics().horizontalAdvance(QStringLiteral("-000,000,000.00")));
        m_group->addButton(button, i);
        grid->addWidget(button, i % qMax(rows, 1) + 1, column);
        grid->addWidget(balance, i % qMax(rows, 1) + 1, column + 1);
        m_options.append(button);
        m_balances.append(balance);
        m_captions.append(QString());
        setOptionCaption(i, captions[i]);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit choiceChanged(id);
    });
}

void BalanceRadioGroup::setBalanceHeading(const QString& heading)
{
    for (QLabel* label : std::as_const(m_headings))
        label->setText(heading);
}

// An account name may be 40 characters long. Beyond about thirty it is cut short with an
// ellipsis and shown whole in the tool tip, so a long name never pushes the balances or the
// window's entry boxes aside.
void BalanceRadioGroup::setOptionCaption(int index, const QString& caption)
{
    QRadioButton* button = option(index);
    if (!button)
        return;
    m_captions[index] = caption;
    const QFontMetrics metrics(button->font());
    const QString shown =
        metrics.elidedText(caption, Qt::ElideRight, metrics.averageCharWidth() * CaptionCharacters);
    button->setText(shown);
    button->setToolTip(shown == caption ? QString() : caption);
}

QString BalanceRadioGroup::optionCaption(int index) const
{
    return m_captions.value(index);
}

void BalanceRadioGroup::setBalance(int index, const QString& text, const QColor& colour)
{
    QLabel* label = m_balances.value(index);
    if (!label)
        return;
    label->setText(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QString BalanceRadioGroup::balanceText(int index) const
{
    const QLabel* label = m_balances.value(index);
    return label ? label->text() : QString();
}

QColor BalanceRadioGroup::balanceColour(int index) const
{
    const QLabel* label = m_balances.value(index);
    return label ? label->palette().color(QPalette::WindowText) : QColor();
}

int BalanceRadioGroup::checkedOption() const
{
    return m_group->checkedId();
}

void BalanceRadioGroup::setCheckedOption(int index)
{
    if (index == checkedOption())
        return;
    if (QRadioButton* button = option(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    m_group->setExclusive(false);
    if (QAbstractButton* checked = m_group->checkedButton())
        checked->setChecked(false);
    m_group->setExclusive(true);
    emit choiceChanged(-1);
}
