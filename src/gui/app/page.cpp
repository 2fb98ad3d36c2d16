/*
 * Implements the window base. Each page hands navigation, help and the processed notice to the
 * Navigator in its PageContext, and moves between pages through m_frame, which stays null until
 * assigned, while m_opener records which page to return to. runShow() refreshes the title, runs
 * onShow(), then applies the read-only lock for the archive state. buildFrame() lays out the title
 * bar, the scrolling body and the bottom row, and keeps m_title and m_lastNumber so that
 * refreshTitle() and showLastNumber() can update them later; both do nothing on a page that never
 * built them.
 */
#include "gui/app/page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/archiveview/archived_year_view.h"
#include "core/data/data_module.h"
#include "gui/app/application_frame.h"
#include "gui/app/dialogs.h"
#include "gui/app/navigator.h"
#include "gui/app/read_only_lock.h"
#include "gui/app/window_payload.h"
#include "gui/widgets/colour_button.h"
#include "gui/widgets/entry_row.h"
#include "gui/widgets/gradient_panel.h"
#include "gui/widgets/page_scroll_area.h"
#include "gui/widgets/page_title_bar.h"

Page::Page(PageContext& context, const QString& formName, const QString& caption,
           const QString& helpHeading, QWidget* parent)
    : QWidget(parent), m_data(context.data), m_ledger(context.ledger), m_settings(context.settings),
      m_context(context), m_helpHeading(helpHeading)
{
    // The form name becomes the Qt object name, and the caption is stored as the window title,
    // which caption() reads back.
    setObjectName(formName);
    setCaption(caption);
}

// ---- the frame --------------------------------------------------------------------------

void Page::openPage(Page& target)
{
    // The opener is recorded before the frame shows the target, so closing the target comes back
    // here; without a frame only the opener is set.
    target.setOpener(this);
    if (m_frame)
        m_frame->showPage(&target);
}

void Page::switchToPage(Page& target)
{
    // The target inherits this page's opener, not this page, so closing it skips the sibling that
    // offered the shortcut.
    target.setOpener(m_opener);
    if (m_frame)
        m_frame->showPage(&target);
}

void Page::openWindow(WindowId id)
{
    // Delegates with a default-constructed payload.
    openWindow(id, WindowPayload{});
}

void Page::openWindow(WindowId id, const WindowPayload& payload)
{
    // The navigator decides what `id` is and how it appears; this page only offers itself as the
    // place the target takes.
    m_context.navigator.open(id, *this, payload);
}

void Page::openShortcut(WindowId id)
{
    m_context.navigator.switchTo(id, *this);
}

bool Page::closePage()
{
    // A refusal returns before anything else runs, so the page stays current and no signal is
    // sent.
    if (!canClose())
        return false;
    // Order matters: the close handler runs first, then pageClosed listeners, and only then does
    // the frame replace the page.
    onClose();
    emit pageClosed();
    if (m_frame)
        m_frame->pageClosed(this);
    return true;
}

bool Page::isCurrentPage() const
{
    // False for a page not yet in a frame.
    return m_frame && m_frame->currentPage() == this;
}

void Page::showHelp()
{
    m_context.navigator.showHelp(m_helpHeading, *this);
}

void Page::showProcessedNotice()
{
    // True asks the navigator to place the notice relative to this page, and false leaves it where
    // it last stood.
    m_context.navigator.flashNotice(*this, true);
}

void Page::showUnplacedNotice()
{
    m_context.navigator.flashNotice(*this, false);
}

void Page::runShow()
{
    // Every window carries the association's heading, also one whose show handler forgets it.
    refreshTitle();
    onShow();
    // After the show handler, which may have enabled what the books allow.
    ReadOnlyLock::apply(*this, ArchivedYearView::showsArchive(m_data.Database1));
    // Emitted last, so listeners see the enabled state after the lock.
    emit pageShown();
}

// ---- actions ----------------------------------------------------------------------------

Result Page::runAction(const std::function<Result()>& action)
{
    // Only a failure reaches the user, and the result is still returned so the caller can branch
    // on it.
    const Result result = action();
    if (!result)
        reportFailure(result.error);
    return result;
}

void Page::reportFailure(const QString& message)
{
    dialogs().error(this, message);
}

// ---- building a window ------------------------------------------------------------------

QLabel* Page::boldLabel(const QString& text, QWidget* parent)
{
    return PageTitleBar::boldLabel(text, parent);
}

QString Page::journalNumberText(int number)
{
    // Zero-padded to six decimal digits: 42 gives "000042"; a longer number is not cut.
    return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
}

void Page::buildFrame(QWidget* content, const BottomRow& bottom)
{
    auto* layout = new QVBoxLayout(this);
    // No margins or spacing, so the title bar and the gradient body touch the window edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new PageTitleBar(caption(), this);
    // The bar's label is kept so that refreshTitle() can later replace its text with the
    // navigator's title.
    m_title = bar->titleLabel();
    layout->addWidget(bar);
    auto* body = new GradientPanel(this);
    body->setObjectName(QStringLiteral("SRGradient2"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Only the controls scroll on a small screen: the title bar above and the bottom row with
    // help and close below stay where the treasurer can reach them.
    auto* scrollArea = new PageScrollArea(body);
    auto* scrolled = new QWidget;
    auto* padding = new QVBoxLayout(scrolled);
    padding->setContentsMargins(12, 10, 12, 0);
    // The content is reparented into the scrolled widget and given stretch 1, so it fills the
    // height the scroll area offers.
    content->setParent(scrolled);
    padding->addWidget(content, 1);
    scrollArea->setContent(scrolled);
    column->addWidget(scrollArea, 1);
    // Added to the column outside the scroll area.
    column->addWidget(buildBottomRow(body, bottom));
    layout->addWidget(body, 1);
}

void Page::buildFrame(QWidget* content)
{
    // A default BottomRow: last number, help and close, no shortcuts.
    buildFrame(content, BottomRow());
}

QWidget* Page::buildBottomRow(QWidget* parent, const BottomRow& bottom)
{
    auto* widget = new QWidget(parent);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(12, 8, 12, 10);
    if (bottom.lastNumber) {
        auto* numberBox = new QVBoxLayout;
        numberBox->addWidget(boldLabel(QStringLiteral("LAATSTE BOEKSTUKNR."), widget));
        // Starts at "000000" until showLastNumber() fills it.
        m_lastNumber = boldLabel(journalNumberText(0), widget);
        m_lastNumber->setObjectName(QStringLiteral("lastNumberLabel"));
        numberBox->addWidget(m_lastNumber);
        row->addLayout(numberBox);
        row->addSpacing(24);
    }
    if (!bottom.shortcuts.isEmpty()) {
        auto* shortcutBox = new QVBoxLayout;
        shortcutBox->addWidget(boldLabel(QStringLiteral("Snelkoppelingen naar:"), widget));
        auto* buttons = new QHBoxLayout;
        for (const Shortcut& shortcut : bottom.shortcuts) {
            auto* button = new ColourButton(QString::fromUtf8(shortcut.caption), widget);
            button->setObjectName(QString::fromLatin1(shortcut.objectName));
            const WindowId target = shortcut.target;
            // The target is captured by value for each button, so each button opens its own
            // window.
            connect(button, &QPushButton::clicked, this, [this, target] { openShortcut(target); });
            buttons->addWidget(button);
        }
        shortcutBox->addLayout(buttons);
        row->addLayout(shortcutBox);
    }
    // The stretch pushes help and close to the right edge.
    row->addStretch(1);
    if (bottom.help) {
        auto* help = new ColourButton(QString::fromLatin1(bottom.helpCaption), widget);
        help->setObjectName(QStringLiteral("helpButton"));
        // Help and close are marked safe, so ReadOnlyLock leaves them enabled on an archived year;
        // the shortcut buttons are not marked and are locked.
        ReadOnlyLock::markSafe(help);
        connect(help, &QPushButton::clicked, this, &Page::showHelp);
        row->addWidget(help, 0, Qt::AlignBottom);
    }
    auto* close = new ColourButton(QString::fromLatin1(bottom.closeCaption), widget);
    close->setObjectName(QStringLiteral("closeButton"));
    ReadOnlyLock::markSafe(close);
    // The bool from closePage() is dropped, and a refusal simply leaves the page showing.
    connect(close, &QPushButton::clicked, this, &Page::closePage);
    row->addWidget(close, 0, Qt::AlignBottom);
    return widget;
}

EntryRow* Page::buildEntryRow(const QString& dateName, const QString& descriptionName,
                              const QString& amountName, QWidget* parent)
{
    // Overwrites m_entry, so after a second call the newer row is the one the page refers to.
    m_entry = new EntryRow(dateName, descriptionName, amountName, parent);
    return m_entry;
}

ColourButton* Page::postButton(const QString& caption, QWidget* parent, const QString& objectName)
{
    auto* button = new ColourButton(caption, parent);
    button->setObjectName(objectName);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setFaceColour(QColor(190, 230, 190));
    // Starts disabled; the window has to enable it itself.
    button->setEnabled(false);
    return button;
}

QWidget* Page::instructions(const QStringList& lines, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const QString& line : lines)
        column->addWidget(boldLabel(line, box));
    return box;
}

QHBoxLayout* Page::choiceRow(const QList<QWidget*>& groups)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    for (QWidget* group : groups)
        row->addWidget(group, 0, Qt::AlignTop);
    row->addStretch(1);
    return row;
}

void Page::showLastNumber()
{
    Table& journal = m_data.journaaltabel;
    // An inactive journal shows 000000 without asking for a count; unfilteredCount() ignores any
    // filter, so a filtered grid does not lower the number.
    showLastNumber(journal.isActive() ? journal.unfilteredCount() : 0);
}

void Page::showLastNumber(int number)
{
    // Pages built without the last-number column ignore the call.
    if (m_lastNumber)
        m_lastNumber->setText(journalNumberText(number));
}

void Page::refreshTitle()
{
    // Before buildFrame() there is no label, and the call does nothing.
    if (m_title)
        m_title->setText(m_context.navigator.title());
}
