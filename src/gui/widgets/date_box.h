#pragma once

#include <QDateEdit>

// Every date box of the program: dd-mm-yyyy with Dutch month and day names and a Dutch
// calendar pop-up whose weeks start on Monday. One click makes the box ready to type: it
// selects the day, so "15", Tab, "03", Tab, "2025" gives 15-03-2025. A double click selects
// the part under the pointer.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool onArrow(const QPoint& pos) const;
    void selectDay();

    // The last digit filled its part and moved on to the next; a Tab now is the treasurer
    // moving on too, and must not skip a part.
    bool m_movedOn = false;
};
