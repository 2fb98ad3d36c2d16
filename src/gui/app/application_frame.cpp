#include "gui/app/application_frame.h"

#include "gui/app/page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The keyboard works in the window shown: the focus stays where the window put it, else it
// goes back to the control that had it when the window was left, else to the first control
// Tab reaches. Left on the window that was hidden, keys would press its invisible buttons.
void focusInto(Page* page)
{
    const auto usable = [page](QWidget* w) {
        return w && page->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus);
    };
    QWidget* focused = QApplication::focusWidget();
    if (focused && page->isAncestorOf(focused) && focused->isVisible())
        return;
    if (QWidget* last = page->focusWidget(); usable(last))
        return last->setFocus(Qt::OtherFocusReason);
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
        if (usable(w))
            return w->setFocus(Qt::TabFocusReason);
}
} // namespace

ApplicationFrame::ApplicationFrame(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("ApplicationFrame"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void ApplicationFrame::addPage(Page* page)
{
    page->setParent(this);
    page->hide();
    page->m_frame = this;
    page->installEventFilter(this);
}

void ApplicationFrame::setHomePage(Page* page)
{
    if (page->frame() != this)
        addPage(page);
    m_home = page;
}

void ApplicationFrame::showPage(Page* page)
{
    if (!page)
        return;
    if (page->frame() != this)
        addPage(page);
    if (m_current && m_current != page) {
        m_current->hide();
        m_layout->removeWidget(m_current);
    }
    // The main window comes back where and as large as it was left, whatever the windows
    // opened from it needed.
    if (m_current == m_home && page != m_home && isVisible()) {
        m_homeSize = size();
        m_homePosition = pos();
    }
    const bool changed = m_current != page;
    m_current = page;
    if (changed)
        m_layout->addWidget(page);
    setWindowTitle(page->caption());
    if (changed)
        fitToPage(page);
    page->show();
    if (changed)
        emit currentPageChanged(page);
    page->runShow();
    // The show handler filled in names and balances, which may ask for more room.
    if (changed && m_current == page)
        fitToPage(page);
    if (m_current == page)
        focusInto(page);
}

void ApplicationFrame::pageClosed(Page* page)
{
    if (page == m_home) {
        m_closingHome = true;
        emit homeClosed();
        if (!m_inCloseEvent)
            close();
        return;
    }
    Page* back = page->opener() ? page->opener() : m_home;
    page->setOpener(nullptr);
    if (page == m_current)
        showPage(back);
}

bool ApplicationFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && watched == m_current)
        setWindowTitle(m_current->caption());
    return QWidget::eventFilter(watched, event);
}

void ApplicationFrame::closeEvent(QCloseEvent* event)
{
    if (m_closingHome || !m_current) {
        event->accept();
        return;
    }
    m_inCloseEvent = true;
    // The close box closes the shown window; only on the home page does it end the program.
    const bool isHome = m_current == m_home;
    const bool closed = m_current->closePage();
    m_inCloseEvent = false;
    if (isHome && closed)
        event->accept();
    else
        event->ignore();
}

void ApplicationFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_current)
        m_current->runActivate();
    QWidget::changeEvent(event);
}

void ApplicationFrame::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the shown window as its close button does; what the main window does with
    // it is the main window's own affair, as its closing ends the program.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_current &&
        m_current != m_home) {
        m_current->closePage();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ApplicationFrame::fitToPage(Page* page)
{
    page->ensurePolished();
    // Measure afresh: a hidden page did not hear that its controls want other sizes now (a
    // grid that got lines meanwhile), and the show handler's new names and balances reach
    // the nested layouts only when the event loop next lays the page out.
    const QList<QLayout*> layouts = page->findChildren<QLayout*>();
    for (QLayout* layout : layouts)
        layout->invalidate();
    const QList<QWidget*> controls = page->findChildren<QWidget*>();
    for (QWidget* control : controls)
        control->updateGeometry();
    const QSize minimum = page->minimumSize().expandedTo(page->minimumSizeHint());
    setMinimumSize(minimum);
    if (isMaximized() || isFullScreen())
        return;
    const QSize room = roomOnScreen();
    const QSize homeSize = m_homeSize.isValid() ? m_homeSize
                           : m_home             ? m_home->sizeHint().boundedTo(room)
                                                : QSize(0, 0);
    if (page == m_home) {
        resize(homeSize.expandedTo(minimum));
        if (m_homeSize.isValid())
            move(m_homePosition);
    } else {
        // Another window is at least as large as the main window, so the frame does not jump
        // about, and larger when it asks for more and the screen has room; what does not fit
        // scrolls inside the page.
        resize(page->sizeHint().boundedTo(room).expandedTo(homeSize).expandedTo(minimum));
    }
    placeOnScreen();
}

QSize ApplicationFrame::roomOnScreen() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize room = shownOn->availableGeometry().size();
    // The window manager's title bar and borders are known once the frame is on the screen.
    if (isVisible())
        room -= frameGeometry().size() - size();
    return room;
}

void ApplicationFrame::placeOnScreen()
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect room = shownOn->availableGeometry();
    if (!isVisible()) {
        // The first window the program shows stands in the middle of the screen.
        move(room.center() - rect().center());
        return;
    }
    // A window larger than the one before keeps its title bar and close box on the screen.
    const QSize outer = frameGeometry().size();
    const QPoint at(qMax(room.left(), qMin(x(), room.right() + 1 - outer.width())),
                    qMax(room.top(), qMin(y(), room.bottom() + 1 - outer.height())));
    if (at != pos())
        move(at);
}
