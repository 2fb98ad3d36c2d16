/*
 * Income half of AccountEntryWindow, with a member pick added below the post button. book() calls
 * postIncome with the list account first, the reverse of the expense window's argument order. A
 * coloured button toggles a hidden combo box. Each time the box is shown, fillMemberBox rebuilds
 * one line per member-table row and stores the surname as item data. Activating a line moves the
 * table to that row, writes the surname into the description and, when "incl. contributie" is
 * ticked, sets the amount from that row's Contributie field.
 */
#include "gui/entry/income_entry_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/data/data_module.h"
#include "core/entry/member_contribution.h"
#include "core/members/member_number.h"
#include "gui/widgets/amount_edit.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"

IncomeEntryWindow::IncomeEntryWindow(PageContext& context, QWidget* parent)
    : AccountEntryWindow(AccountEntryKind::income(), context, parent)
{
    // Must follow the base constructor, as extrasLayout() is only set once the base window has
    // built its content.
    buildMemberPick();
}

void IncomeEntryWindow::buildMemberPick()
{
    auto* heading = new QLabel(QStringLiteral("Omschrijving invoerhulp"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_memberButton = new ColourButton(QString(), this);
    m_memberButton->setObjectName(QStringLiteral("SRColorButton6"));
    m_withContribution = new QCheckBox(QStringLiteral("incl. contributie"), this);
    m_withContribution->setObjectName(QStringLiteral("contributionCheck"));
    m_members = new QComboBox(this);
    m_members->setObjectName(QStringLiteral("RxDBLookupCombo1"));
    m_members->setMaxVisibleItems(40);
    m_members->setMinimumWidth(260);
    // Starts hidden, so styleMemberButton below shows the green "AAN" state.
    m_members->hide();
    extrasLayout()->addWidget(heading);
    extrasLayout()->addWidget(m_memberButton, 0, Qt::AlignLeft);
    extrasLayout()->addWidget(m_withContribution);
    extrasLayout()->addWidget(m_members, 0, Qt::AlignLeft);
    styleMemberButton();
    connect(m_memberButton, &QPushButton::clicked, this, &IncomeEntryWindow::toggleMemberPick);
    // activated is emitted for a user's choice only, so the setCurrentIndex(-1) in fillMemberBox
    // does not trigger pickMember.
    connect(m_members, &QComboBox::activated, this, &IncomeEntryWindow::pickMember);
}

Result IncomeEntryWindow::book(int listAccount, int financialAccount)
{
    return m_posting.postIncome(listAccount, financialAccount, m_entry->description()->text(),
                                m_entry->date()->date(), m_entry->amount()->value());
}

void IncomeEntryWindow::onShow()
{
    AccountEntryWindow::onShow();
    // Refilled on every show because the register may have changed while this window was away.
    if (memberPickShown())
        runAction([this] { return fillMemberBox(); });
}

bool IncomeEntryWindow::memberPickShown() const
{
    return !m_members->isHidden();
}

void IncomeEntryWindow::toggleMemberPick()
{
    // The box is filled only when it becomes visible. A failure reported by runAction leaves it
    // open but empty.
    m_members->setVisible(!memberPickShown());
    if (memberPickShown())
        runAction([this] { return fillMemberBox(); });
    styleMemberButton();
}

void IncomeEntryWindow::styleMemberButton()
{
    const bool shown = memberPickShown();
    m_memberButton->setText(shown ? QStringLiteral("Leden keuze UIT")
                                  : QStringLiteral("Leden keuze AAN"));
    // Red while the box is shown (the button then turns it off), dark green while hidden.
    m_memberButton->setFaceColour(shown ? QColor(Qt::red) : QColor(0, 113, 0));
    m_memberButton->setTextColour(Qt::white);
}

// Example: name " Jansen ", empty first name, number 0 and town "Utrecht" give "Jansen (Utrecht)".
// A number of 0 or less and a blank town are left out, and the brackets appear only if something
// is inside them.
QString IncomeEntryWindow::pickText(const QString& name, const QString& firstName, int number,
                                    const QString& town)
{
    QString text = name.trimmed();
    if (!firstName.trimmed().isEmpty())
        text += QStringLiteral(", ") + firstName.trimmed();
    QStringList details;
    if (number > 0)
        details << QStringLiteral("lid %1").arg(number);
    if (!town.trimmed().isEmpty())
        details << town.trimmed();
    if (!details.isEmpty())
        text += QStringLiteral(" (") + details.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// The box lists the register as it is now, under whatever filter the member windows left.
Result IncomeEntryWindow::fillMemberBox()
{
    Table& members = m_data.ledentabel;
    // Field indices are looked up once per fill rather than per row.
    const int nameField = members.schema().fieldIndex(QStringLiteral("Naam"));
    const int firstNameField = members.schema().fieldIndex(QStringLiteral("Voornaam"));
    const int townField = members.schema().fieldIndex(QStringLiteral("Plaats"));
    m_members->clear();
    QString readError;
    // readError is shared by the three reads of a row and checked after all of them, so an error
    // in any one field stops the whole fill.
    for (int row = 0; row < members.recordCount(); ++row) {
        const QString name = members.valueAt(row, nameField, &readError).toString();
        const QString firstName = members.valueAt(row, firstNameField, &readError).toString();
        const QString town = members.valueAt(row, townField, &readError).toString();
        // The box's lines are the register's rows: a gap would pick the wrong member.
        if (!readError.isEmpty()) {
            // Cleared so that no partial list, whose lines would no longer match the table rows,
            // is left behind.
            m_members->clear();
            return Result::failure(readError);
        }
        // Two members of one surname are told apart by first name, number and town; the
        // description gets the surname alone, as before.
        m_members->addItem(pickText(name, firstName,
                                    MemberNumber::of(m_data.Database1, members.rowIdAt(row)), town),
                           name);
    }
    // No line is preselected; nothing reaches the description until the user chooses.
    m_members->setCurrentIndex(-1);
    return Result::success();
}

void IncomeEntryWindow::pickMember(int row)
{
    Table& members = m_data.ledentabel;
    // The combo index is used as the table row, which holds because fillMemberBox adds exactly one
    // line per row, in order. If the move fails, the entry is left untouched.
    if (row < 0 || !members.moveToRow(row))
        return;
    // Item data is the bare surname, not the full pick text.
    m_entry->description()->setText(m_members->itemData(row).toString());
    if (m_withContribution->isChecked()) {
        m_entry->amount()->setValue(
            MemberContribution::amount(members.asString(QStringLiteral("Contributie"))));
    }
    // The amount is the next step to check or type.
    m_entry->amount()->setFocus();
}
