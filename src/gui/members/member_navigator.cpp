/*
 * Lays out a row of navigation buttons, each of which runs the action the window gives it and then
 * emits clicked, followed by a bold record-count label. Buttons appear in the order addButton is
 * called. finish must come after the last button, because it appends the count label and the
 * stretch, and showCount needs the label that finish creates.
 */
#include "gui/members/member_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

MemberNavigator::MemberNavigator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DBNavigator1"));
    auto* row = new QHBoxLayout(this);
    // With no margins and 1-pixel spacing, the buttons sit together as a single strip.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
}

QToolButton* MemberNavigator::addButton(const QString& objectName, const QString& glyph,
                                        const QString& hint, Action action)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(hint);
    button->setMinimumWidth(32);
    // Taking the focus ends the typing in an edit box before the record changes.
    button->setFocusPolicy(Qt::StrongFocus);
    // The action runs before clicked is emitted, so a handler that shows the count sees the record
    // the action moved to.
    connect(button, &QToolButton::clicked, this, [this, action] {
        action();
        emit clicked();
    });
    layout()->addWidget(button);
    return button;
}

void MemberNavigator::finish()
{
    // The constructor installed a QHBoxLayout, so this cast matches the layout type.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Records"), this));
    row->addSpacing(6);
    m_count = new QLabel(QStringLiteral("0"), this);
    m_count->setObjectName(QStringLiteral("recordCount"));
    m_count->setMinimumWidth(50);
    QFont bold = m_count->font();
    bold.setBold(true);
    m_count->setFont(bold);
    row->addWidget(m_count);
    // The stretch keeps the buttons and the count at the left edge when the widget is wider than
    // they need.
    row->addStretch(1);
}

void MemberNavigator::showCount(int count)
{
    // m_count exists only after finish, so finish must be called before this.
    m_count->setText(QString::number(count));
}
