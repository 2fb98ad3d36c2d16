#pragma once

#include "gui/app/page.h"
#include "gui/maintenance/help_chapter.h"

#include <vector>

class QMenuBar;
class QTextEdit;

// The manual in an editable rich-text view that opens at the heading of the window the
// user came from. The text's font and colour can be changed, saved and printed.
class HelpViewerWindow : public Page
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm37";

    // `chapters` fill the "Zoeken" menu, in menu order.
    HelpViewerWindow(PageContext& context, const std::vector<HelpChapter>& chapters,
                     QWidget* parent = nullptr);

    // What every window's help button does: remember the heading, load the manual (or
    // write the current text as the manual when it cannot be read) and show the viewer.
    void showHeading(const QString& heading, Page& from);
    // The heading the viewer was opened at; empty while it is closed.
    QString HelpHeading() const { return m_shownHeading; }

    // Writes the manual shipped with the program as ManualFile when there is none yet.
    static QString seedManual(const QString& manualFile);
    static QString shippedManual();

    // Loads ManualFile; when it cannot be read, saves the current text as ManualFile.
    // Returns a Dutch message on failure.
    QString loadManual();
    // Scrolls to the top and puts the caret at the first exact (case-sensitive) occurrence
    // of `heading`. False when it does not occur.
    bool findHeading(const QString& heading);
    // "Opslaan": writes the text to ManualFile when it changed since loading.
    QString saveManual();
    void printManual();
    void chooseFont();
    void chooseColour();
    // Chooses a chapter from the "Zoeken" menu.
    void findChapter(const QString& heading);

    QTextEdit* editor() const { return m_editor; }
    QMenuBar* menuBar() const { return m_menuBar; }

    QSize sizeHint() const override;

protected:
    void onShow() override;
    void onActivate() override;
    void onClose() override;

private:
    void buildMenus(const std::vector<HelpChapter>& chapters);
    void findRememberedHeading();

    QString m_shownHeading;
    QMenuBar* m_menuBar;
    QTextEdit* m_editor;
};
