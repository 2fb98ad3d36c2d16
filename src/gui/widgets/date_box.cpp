#include "gui/widgets/date_box.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

DateBox::DateBox(QWidget* parent) : DateBox(QDate::currentDate(), parent) {}

DateBox::DateBox(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    setLocale(dutch);
    setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    setCalendarPopup(true);
    auto* calendar = new QCalendarWidget(this);
    calendar->setLocale(dutch);
    calendar->setFirstDayOfWeek(Qt::Monday);
    setCalendarWidget(calendar);
    lineEdit()->installEventFilter(this);
}

bool DateBox::onArrow(const QPoint& pos) const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, pos, this) ==
           QStyle::SC_ComboBoxArrow;
}

void DateBox::selectDay()
{
    m_movedOn = false;
    setCurrentSection(DaySection);
    setSelectedSection(DaySection);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event)
{
    // On the release, as the text field places its cursor on the press. A drag or a double
    // click has selected what the treasurer wants to type over; a plain click selects the
    // day, wherever it lands, so a whole date can be typed from there.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && isEnabled() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        !lineEdit()->hasSelectedText())
        selectDay();
    return QDateEdit::eventFilter(watched, event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    m_movedOn = false;
    QDateEdit::focusOutEvent(event);
}

void DateBox::mousePressEvent(QMouseEvent* event)
{
    // Only the frame around the text field gets here. QDateEdit takes a press there for its
    // step-down button, which a pop-up box does not show: the date would silently go back a
    // day. Treat it as a click in the text instead.
    if (event->button() == Qt::LeftButton && calendarPopup() &&
        !onArrow(event->position().toPoint())) {
        event->accept();
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        selectDay();
        return;
    }
    QDateEdit::mousePressEvent(event);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const Section before = currentSection();
    const bool digit = !event->text().isEmpty() && event->text().at(0).isDigit();
    QDateEdit::keyPressEvent(event);
    m_movedOn = digit && currentSection() != before;
}

bool DateBox::focusNextPrevChild(bool next)
{
    if (next && m_movedOn) {
        m_movedOn = false;
        return true;
    }
    m_movedOn = false;
    return QDateEdit::focusNextPrevChild(next);
}
