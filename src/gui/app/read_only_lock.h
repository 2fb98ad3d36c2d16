#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps a window's changing controls disabled while the books it shows are an archived year. Every
// button, text box, date, number or choice box and editable list is a changing control unless its
// window marked it safe (a filter, a print, moving through the lines, help and close). Closed by
// default: a control added later stays disabled on read-only books until someone decides it changes
// nothing.
//
// What a window enables or disables itself while locked is remembered and given back when the
// books can be written again.
class ReadOnlyLock : public QObject
{
    Q_OBJECT
public:
    // Marks a control, or a whole window, that changes nothing in the books.
    static void markSafe(QWidget* control);
    static bool isSafe(const QWidget* control);
    // A control the treasurer could change something with, whatever its state.
    static bool isChangingControl(const QWidget* control);
    // Locks or unlocks `page`'s changing controls.
    static void apply(QWidget& page, bool readOnly);
    // The changing controls of `page` that are enabled and not marked safe: none while locked.
    static QList<QWidget*> enabledChangingControls(QWidget& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReadOnlyLock(QWidget& page);
    void lock();
    void unlock();
    void disable(QWidget* control);

    QWidget& m_page;
    bool m_locked = false;
    bool m_applying = false;
    // Whether the window wants each locked control enabled.
    QHash<QWidget*, QPointer<QWidget>> m_controls;
    QHash<QWidget*, bool> m_wanted;
    // The edit triggers of the grids, which are not disabled but stop editing.
    QHash<QWidget*, int> m_triggers;
};
