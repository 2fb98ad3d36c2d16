#pragma once

#include <QList>
#include <QWidget>
#include <functional>

#include "core/result.h"
#include "gui/app/page_context.h"
#include "gui/app/window_id.h"

class ApplicationFrame;
class ColourButton;
class EntryRow;
class QHBoxLayout;
class QLabel;
struct WindowPayload;

// The one base of every window of the program. A window is a page of the single
// application frame: opening another window puts it in this page's place, closing a window
// brings back the page that opened it. The show and close handlers go in onShow() and
// onClose().
//
// A page gets the program through its PageContext, never through a global. Windows that
// look like the program's posting and overview windows build themselves with buildFrame():
// the title bar with the main window's title and the caption, the body, and the bottom row
// (last journal number, shortcuts, help, close); entryRow() is the date, description and
// amount row. Every action on the books goes through runAction(), which shows a failure's
// Dutch message once.
class Page : public QWidget
{
    Q_OBJECT
public:
    // A button of the bottom row that puts a sibling window in this one's place.
    struct Shortcut
    {
        const char* objectName;
        const char* caption;
        WindowId target;
    };
    struct BottomRow
    {
        bool lastNumber = true;
        bool help = true;
        const char* helpCaption = " Help                ";
        const char* closeCaption = " Sluit venster   ";
        QList<Shortcut> shortcuts;
    };

    Page(PageContext& context, const QString& formName, const QString& caption,
         const QString& helpHeading, QWidget* parent = nullptr);

    // The window's caption: the frame's title while the page is shown.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // The manual heading of this window's help button.
    QString helpHeading() const { return m_helpHeading; }
    PageContext& context() const { return m_context; }
    Dialogs& dialogs() const { return m_context.dialogs; }

    // Shows `target` in this page's place; closing the target brings this page back.
    void openPage(Page& target);
    // A shortcut to a sibling: `target` takes this page's place, this page is hidden
    // without closing, and closing the target returns to this page's opener.
    void switchToPage(Page& target);
    // Opens the window or report `id`, as a main-window button does, handing it `payload`
    // (an empty one without).
    void openWindow(WindowId id);
    void openWindow(WindowId id, const WindowPayload& payload);
    // Puts the sibling window `id` in this one's place.
    void openShortcut(WindowId id);
    // Takes what the opener handed over; runs each time the page is opened, before it shows.
    virtual void receive(const WindowPayload&) {}
    // Runs the close handler and brings back the opener (the main window when there is
    // none). False when canClose() refused.
    bool closePage();

    Page* opener() const { return m_opener; }
    void setOpener(Page* opener) { m_opener = opener; }
    ApplicationFrame* frame() const { return m_frame; }
    bool isCurrentPage() const;

    // Opens the help viewer at helpHeading().
    void showHelp();
    // Flashes "Gegevens verwerkt in de administratie" 300 pixels right of and below this
    // page's top-left corner.
    void showProcessedNotice();
    // The same notice where it last stood: the close and set-up windows do not place it.
    void showUnplacedNotice();

    QLabel* lastNumberLabel() const { return m_lastNumber; }

    // The pieces the windows are built of.
    static QLabel* boldLabel(const QString& text, QWidget* parent);
    static QString journalNumberText(int number);
    // A post button in bold on green, disabled until its window enables it.
    static ColourButton* postButton(const QString& caption, QWidget* parent,
                                    const QString& objectName = QStringLiteral("SRColorButton1"));
    // Numbered steps in bold, one under the other.
    static QWidget* instructions(const QStringList& lines, QWidget* parent);
    // Radio groups side by side, each as wide as its names need.
    static QHBoxLayout* choiceRow(const QList<QWidget*>& groups);

signals:
    void pageShown();
    void pageClosed();

protected:
    // Runs every time the page becomes the visible one.
    virtual void onShow() {}
    // Runs when the page is left through closePage() or the frame's close box.
    virtual void onClose() {}
    // Runs when the frame becomes the active window while this page is shown.
    virtual void onActivate() {}
    virtual bool canClose() { return true; }

    // Runs an action on the books or the files. A failure's message is shown once, here;
    // the action itself left things as they were.
    Result runAction(const std::function<Result()>& action);
    // Shows a failure that did not come from an action (a file that cannot be read).
    void reportFailure(const QString& message);

    // Lays out the window: the title bar, `content` in the body, the bottom row below it.
    void buildFrame(QWidget* content, const BottomRow& bottom);
    void buildFrame(QWidget* content);
    // The date, description and amount row under the heads "Datum", "Omschrijving",
    // "Bedrag", with the given control names; it becomes m_entry.
    EntryRow* buildEntryRow(const QString& dateName, const QString& descriptionName,
                            const QString& amountName, QWidget* parent);

    // "LAATSTE BOEKSTUKNR.": the journal's line count, whatever filter a view holds.
    void showLastNumber();
    void showLastNumber(int number);
    // The title bar repeats the main window's title, which follows the administration.
    void refreshTitle();

    DataModule& m_data;
    Ledger& m_ledger;
    Settings& m_settings;
    // The window's date, description and amount row, once buildEntryRow() made it.
    EntryRow* m_entry = nullptr;

private:
    friend class ApplicationFrame;
    void runShow();
    void runActivate() { onActivate(); }
    QWidget* buildBottomRow(QWidget* parent, const BottomRow& bottom);

    PageContext& m_context;
    QString m_helpHeading;
    ApplicationFrame* m_frame = nullptr;
    Page* m_opener = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_lastNumber = nullptr;
};
