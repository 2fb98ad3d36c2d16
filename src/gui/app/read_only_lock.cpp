/*
 * Decides which controls can change the books and keeps them disabled while an archived year is
 * shown. apply() finds the page's lock object among its direct children by name, or creates it
 * only when locking. lock() disables each unmarked changing control, or for grids only clears the
 * edit triggers, and records the earlier state; unlock() restores those states and forgets them.
 * While the page is locked, an event filter catches the window enabling a control itself, records
 * that wish and disables the control again.
 */
#include "gui/app/read_only_lock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// Name of the dynamic property set to true on safe controls and pages.
constexpr const char* SafeProperty = "fondirexAlleenLezenVeilig";

// A grid over a table edits when its triggers allow it and one of its columns is editable.
bool editableView(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    // A grid with no model, no rows or no edit triggers counts as read-only, since the column
    // flags are sampled from row 0 alone.
    if (view->editTriggers() == QAbstractItemView::NoEditTriggers || !model ||
        model->rowCount() == 0)
        return false;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->flags(model->index(0, column)) & Qt::ItemIsEditable)
            return true;
    return false;
}

bool isItemWidget(const QWidget* control)
{
    return qobject_cast<const QListWidget*>(control) ||
           qobject_cast<const QTableWidget*>(control) || qobject_cast<const QTreeWidget*>(control);
}
} // namespace

void ReadOnlyLock::markSafe(QWidget* control)
{
    if (control)
        control->setProperty(SafeProperty, true);
}

bool ReadOnlyLock::isSafe(const QWidget* control)
{
    // An unset property gives an invalid QVariant, which converts to false.
    return control->property(SafeProperty).toBool();
}

bool ReadOnlyLock::isChangingControl(const QWidget* control)
{
    // Every button, spin box (date and time edits included) and combo box counts, whatever its
    // enabled or read-only state.
    if (qobject_cast<const QAbstractButton*>(control) ||
        qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QComboBox*>(control))
        return true;
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->isReadOnly();
    // Lists of their own items carry check boxes a click changes, whatever the edit triggers.
    if (isItemWidget(control))
        return true;
    // Reached only for views that are not list, table or tree widgets, so these depend on their
    // triggers and their model.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        return editableView(view);
    return false;
}

QList<QWidget*> ReadOnlyLock::enabledChangingControls(QWidget& page)
{
    QList<QWidget*> found;
    // Searches all descendants, not only direct children.
    for (QWidget* control : page.findChildren<QWidget*>())
        if (isChangingControl(control) && !isSafe(control) && control->isEnabled())
            found << control;
    return found;
}

ReadOnlyLock::ReadOnlyLock(QWidget& page) : QObject(&page), m_page(page)
{
    setObjectName(QStringLiteral("readOnlyLock"));
}

void ReadOnlyLock::apply(QWidget& page, bool readOnly)
{
    // A window marked safe as a whole (the manual) changes nothing anywhere.
    if (isSafe(&page))
        return;
    // Looked up among direct children only, by the object name the constructor sets.
    auto* lock =
        page.findChild<ReadOnlyLock*>(QStringLiteral("readOnlyLock"), Qt::FindDirectChildrenOnly);
    if (!lock) {
        // Unlocking a page that was never locked creates nothing.
        if (!readOnly)
            return;
        lock = new ReadOnlyLock(page);
    }
    if (readOnly)
        lock->lock();
    else
        lock->unlock();
}

void ReadOnlyLock::lock()
{
    // Controls made since the last lock are taken in too.
    for (QWidget* control : m_page.findChildren<QWidget*>()) {
        // Controls already held are skipped, so a lock on each show only adds controls made since
        // the last one.
        if (!isChangingControl(control) || isSafe(control) || m_controls.contains(control))
            continue;
        // Keyed by the raw pointer and valued by a QPointer, so unlock() can skip controls
        // destroyed in the meantime.
        m_controls.insert(control, control);
        auto* view = qobject_cast<QAbstractItemView*>(control);
        if (view && !isItemWidget(control)) {
            // A grid keeps scrolling and choosing its line; it only stops editing.
            m_triggers.insert(control, int(view->editTriggers()));
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
            continue;
        }
        // WA_ForceDisabled marks a control disabled in its own right: a control the window had
        // switched off records false and stays off after unlock.
        m_wanted.insert(control, !control->testAttribute(Qt::WA_ForceDisabled));
        // The filter lets later setEnabled calls from the window be caught while locked.
        control->installEventFilter(this);
        disable(control);
    }
    m_locked = true;
}

void ReadOnlyLock::unlock()
{
    // A second unlock, or an unlock without a lock, does nothing.
    if (!m_locked)
        return;
    m_locked = false;
    for (auto it = m_controls.cbegin(); it != m_controls.cend(); ++it) {
        QWidget* control = it.value();
        if (!control)
            continue;
        // Grids get their saved triggers back; they had no filter and were never disabled.
        if (m_triggers.contains(it.key())) {
            static_cast<QAbstractItemView*>(control)->setEditTriggers(
                QAbstractItemView::EditTriggers(m_triggers.value(it.key())));
            continue;
        }
        control->removeEventFilter(this);
        m_applying = true;
        control->setEnabled(m_wanted.value(it.key(), true));
        m_applying = false;
    }
    // All three maps are cleared, so the next lock() takes the controls' state afresh.
    m_controls.clear();
    m_wanted.clear();
    m_triggers.clear();
}

void ReadOnlyLock::disable(QWidget* control)
{
    // m_applying marks this change as the lock's own, so eventFilter does not record it as the
    // window's wish.
    m_applying = true;
    control->setEnabled(false);
    m_applying = false;
}

bool ReadOnlyLock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && m_locked && !m_applying) {
        auto* control = static_cast<QWidget*>(watched);
        // The window changed its mind about the control: remember it for later, keep it off.
        m_wanted.insert(control, !control->testAttribute(Qt::WA_ForceDisabled));
        // Re-disabled only when now enabled; a window disabling a control just has false recorded.
        if (control->isEnabled())
            disable(control);
    }
    // The event is never swallowed, so the control still handles its enabled change.
    return QObject::eventFilter(watched, event);
}
