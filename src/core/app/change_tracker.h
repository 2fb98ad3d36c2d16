#pragma once

#include <QObject>

// Whether financial or member data changed since it was last offered for backup. The use
// cases that change such data mark it themselves, so no window can forget to; opening an
// administration and the backup offer clear it.
class ChangeTracker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // 1 after a change that has not been offered for backup, else 0.
    int DataChanged() const { return m_dataChanged; }
    void markChanged() { setDataChanged(1); }
    void clear() { setDataChanged(0); }
    void setDataChanged(int value)
    {
        if (value == m_dataChanged)
            return;
        m_dataChanged = value;
        emit dataChangedSet(value);
    }

signals:
    void dataChangedSet(int value);

private:
    int m_dataChanged = 0;
};
