/*
 * Builds the one-line direct-debit editor and keeps it in step with MandateEditing. showMember
 * loads the member's mandate into m_mandate and showMandate copies it into the boxes; store copies
 * the boxes back through fromBoxes and saves them. While showMandate fills the boxes, m_loading is
 * set, so the change signals it fires neither store nor ask anything. Unchecking the mandate box
 * asks for confirmation and removes the mandate; a failed load, save or removal puts its reason in
 * the red label below the line.
 */
#include "gui/members/mandate_panel.h"

#include "gui/app/dialogs.h"
#include "gui/widgets/amount_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An unset date shows as a dash.
QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("—");
}

// Sets the object name and returns the same widget, so creating, naming and assigning fit in one
// expression.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

MandatePanel::MandatePanel(DataModule& data, Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Incasso"), parent), m_editing(data), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("mandatePanel"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    column->addWidget(buildLine());
    // Starts with member 0, for which every field is disabled.
    showMember(0, QString());
}

QWidget* MandatePanel::buildLine()
{
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    m_has = named(new QCheckBox(QStringLiteral("Machtiging"), line), "mandateCheck");
    m_has->setToolTip(QStringLiteral("Het lid heeft een machtiging voor automatische incasso "
                                     "getekend"));
    row->addWidget(m_has);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Kenmerk"), line));
    m_id = named(new QLineEdit(line), "mandateId");
    // The mandate id is limited to the length the store accepts.
    m_id->setMaxLength(MandateStore::MaxIdLength);
    m_id->setFixedWidth(170);
    row->addWidget(m_id);
    row->addWidget(new QLabel(QStringLiteral("Getekend"), line));
    m_signed = named(new QDateEdit(line), "mandateSigned");
    m_signed->setCalendarPopup(true);
    m_signed->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    row->addWidget(m_signed);
    row->addWidget(new QLabel(QStringLiteral("Per maand €"), line));
    m_amount = named(new AmountEdit(line), "mandateAmount");
    m_amount->setFixedWidth(80);
    row->addWidget(m_amount);
    connect(m_has, &QCheckBox::toggled, this, &MandatePanel::mandateToggled);
    connect(m_id, &QLineEdit::editingFinished, this, &MandatePanel::store);
    // Typed boxes are stored when they are left: one write per change, not per keystroke.
    connect(m_signed, &QDateEdit::editingFinished, this, &MandatePanel::store);
    connect(m_amount, &AmountEdit::editingFinished, this, &MandatePanel::store);
    m_sequence = named(new QComboBox(line), "mandateSequence");
    m_sequence->addItem(QStringLiteral("Doorlopend (RCUR)"), QStringLiteral("RCUR"));
    m_sequence->addItem(QStringLiteral("Eenmalig (OOFF)"), QStringLiteral("OOFF"));
    row->addWidget(m_sequence);
    m_active = named(new QCheckBox(QStringLiteral("actief"), line), "mandateActive");
    row->addWidget(m_active);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Eerste incasso"), line));
    m_firstUsed = named(new QLabel(line), "mandateFirstUsed");
    row->addWidget(m_firstUsed);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Laatste"), line));
    m_lastCollected = named(new QLabel(line), "mandateLastCollected");
    row->addWidget(m_lastCollected);
    row->addStretch(1);
    m_save = named(new QPushButton(QStringLiteral("Bewaar"), line), "mandateSaveButton");
    connect(m_save, &QPushButton::clicked, this, &MandatePanel::store);
    row->addWidget(m_save);
    m_problem = named(new QLabel(this), "mandateProblem");
    m_problem->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_problem->setWordWrap(true);
    // The problem label goes into the panel's own column, below the line; layout() is the
    // QVBoxLayout the constructor created before calling buildLine.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_problem);
    m_problem->hide();
    // Choices are stored as soon as they are made.
    connect(m_sequence, &QComboBox::currentIndexChanged, this, &MandatePanel::store);
    connect(m_active, &QCheckBox::toggled, this, &MandatePanel::store);
    return line;
}

void MandatePanel::showMember(int number, const QString& contribution)
{
    m_contribution = contribution;
    // load fills m_mandate; showMandate runs even after a failure and clears the problem label,
    // which is why the error is set only after it.
    const Result read = m_editing.load(number, contribution, m_mandate);
    showMandate();
    if (!read) {
        m_problem->setText(read.error);
        m_problem->show();
    }
}

void MandatePanel::showMandate()
{
    m_loading = true;
    m_has->setChecked(m_mandate.stored);
    m_id->setText(m_mandate.id);
    // A mandate without a signing date shows today, and a later store takes that date from the
    // box.
    m_signed->setDate(m_mandate.signedOn.isValid() ? m_mandate.signedOn : QDate::currentDate());
    m_amount->setValue(m_mandate.monthlyAmount);
    // Any sequence other than "OOFF" shows as the first item, RCUR.
    m_sequence->setCurrentIndex(m_mandate.sequence == QLatin1String("OOFF") ? 1 : 0);
    m_active->setChecked(m_mandate.active);
    m_firstUsed->setText(dateText(m_mandate.firstUsed));
    m_lastCollected->setText(dateText(m_mandate.lastCollected));
    m_problem->clear();
    m_problem->hide();
    m_loading = false;
    enableFields();
}

void MandatePanel::enableFields()
{
    m_has->setEnabled(m_mandate.memberNumber > 0);
    m_has->setToolTip(m_mandate.memberNumber > 0
                          ? QStringLiteral("Het lid heeft een machtiging voor automatische "
                                           "incasso getekend")
                          : QStringLiteral("Een nieuw lid krijgt zijn nummer als het is "
                                           "opgeslagen; daarna kan de machtiging worden "
                                           "ingevuld"));
    // The fields can only be edited for a member with a number whose mandate box is checked.
    const bool editable = m_mandate.memberNumber > 0 && m_has->isChecked();
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_id, m_signed, m_amount, m_sequence, m_active, m_save})
        field->setEnabled(editable);
}

Mandate MandatePanel::fromBoxes() const
{
    // Starts from the shown mandate, so fields without a box, such as the member number, the
    // stored flag and the collection dates, are kept.
    Mandate mandate = m_mandate;
    mandate.id = m_id->text().trimmed();
    mandate.signedOn = m_signed->date();
    mandate.monthlyAmount = m_amount->value();
    mandate.sequence = m_sequence->currentData().toString();
    mandate.active = m_active->isChecked();
    return mandate;
}

void MandatePanel::mandateToggled(bool on)
{
    // Toggles fired while showMandate fills the boxes are ignored.
    if (m_loading)
        return;
    if (on) {
        // Checking the box stores at once, creating the mandate from what the boxes hold.
        store();
        return;
    }
    if (!m_dialogs.question(this, QStringLiteral("De machtiging van dit lid verwijderen?"),
                            QStringLiteral("Bevestiging"))) {
        // Declined: the box is checked again with its signals blocked, so this handler does not
        // run a second time.
        const QSignalBlocker blocker(m_has);
        m_has->setChecked(true);
        return;
    }
    if (const Result removed = m_editing.remove(m_mandate.memberNumber); !removed) {
        m_problem->setText(removed.error);
        m_problem->show();
        return;
    }
    // Loading the member again shows the state without a mandate and clears any old problem.
    showMember(m_mandate.memberNumber, m_contribution);
}

void MandatePanel::store()
{
    // Nothing is stored while loading, without a checked mandate box, or for a member with no
    // number yet.
    if (m_loading || !m_has->isChecked() || m_mandate.memberNumber <= 0)
        return;
    // Runs before the checks, so fields unlocked by checking the box become editable even when the
    // save then fails.
    enableFields();
    // An invalid amount stops the save; the typed boxes keep their content and the hint explains
    // the amount.
    if (!m_amount->isValid()) {
        m_problem->setText(QStringLiteral("Het maandbedrag is geen bedrag: ") + m_amount->hint());
        m_problem->show();
        return;
    }
    const Mandate wanted = fromBoxes();
    if (const Result saved = m_editing.save(wanted); !saved) {
        m_problem->setText(saved.error);
        m_problem->show();
        return;
    }
    // m_mandate only follows a successful save and is marked stored, so later stores and removals
    // work on the saved state.
    m_mandate = wanted;
    m_mandate.stored = true;
    m_problem->clear();
    m_problem->hide();
}

QString MandatePanel::lastProblem() const
{
    return m_problem->text();
}
