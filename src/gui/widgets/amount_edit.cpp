#include "gui/widgets/amount_edit.h"

#include <QTimer>

#include "core/amount_format.h"
#include "core/amount_input.h"

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // No validator: a key it dropped unseen would change the amount as silently as a wrong
    // reading. What is typed stays in view and is marked when it is no amount.
    setMaxLength(32);
    connect(this, &QLineEdit::textEdited, this, &AmountEdit::takeTypedText);
    setText(AmountFormat::format(0.0));
}

void AmountEdit::setValue(double value)
{
    const bool changed = value != m_value;
    m_value = value;
    setText(AmountFormat::format(value));
    setValid(true);
    if (changed)
        emit valueChanged(m_value);
}

QString AmountEdit::hint() const
{
    return m_valid ? QString() : AmountInput::hint();
}

void AmountEdit::reformat()
{
    if (!m_valid) {
        takeTypedText(text());
        if (!m_valid) {
            setToolTip(hint());
            emit hintChanged(hint()); // it names the decimal sign, which may have changed
            return;
        }
    }
    setText(AmountFormat::format(m_value));
}

void AmountEdit::takeTypedText(const QString& text)
{
    const std::optional<double> typed = AmountInput::read(text);
    const QString trimmed = text.trimmed();
    // An empty box or a lone minus is an amount still to be typed, not a wrong one.
    setValid(typed || trimmed.isEmpty() || trimmed == QLatin1String("-"));
    const double value = typed.value_or(0.0);
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

void AmountEdit::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    if (valid) {
        setPalette(QPalette()); // back to the inherited colours
        setToolTip(QString());
    } else {
        QPalette marked;
        marked.setColor(QPalette::Base, invalidColour());
        setPalette(marked);
        setToolTip(AmountInput::hint());
    }
    emit hintChanged(hint());
}

void AmountEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Typing over the shown amount replaces it rather than extending "0.00".
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void AmountEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A wrong text stays as typed, so the treasurer sees what to correct.
    if (m_valid)
        reformat();
}

void AmountEdit::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (!hasFocus())
        reformat();
}
