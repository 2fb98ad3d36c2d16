/*
 * Shows the program's manual, an RTF file, in an editable rich-text view with menus for saving,
 * printing, font and colour, plus a "Zoeken" menu built from the chapter list. A window's help
 * button calls showHeading, which stores the heading, loads the manual and opens this page or
 * scrolls it at once. Loading first copies the shipped manual into place when the user has none.
 * onShow and onActivate then scroll to the stored heading, which is shared state: a chapter choice
 * replaces it and closing clears it. The document's modified flag, cleared after each load and
 * successful save, decides whether Opslaan writes.
 */
#include "gui/maintenance/help_viewer_window.h"

#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "core/settings/private_files.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenuBar>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Qt resource path of the manual compiled into the program, used when no installed copy is found
// beside the program.
constexpr const char* ShippedManual = ":/uitleg.rtf";
}

HelpViewerWindow::HelpViewerWindow(PageContext& context, const std::vector<HelpChapter>& chapters,
                                   QWidget* parent)
    : Page(context, QLatin1String(FormName), QStringLiteral("Uitleg Fondirex"), QString(), parent),
      m_menuBar(new QMenuBar(this)), m_editor(new QTextEdit(this))
{
    // The menu bar stays inside this page instead of moving to a platform-wide native bar, so the
    // layout can place it above the editor.
    m_menuBar->setNativeMenuBar(false);
    m_editor->setObjectName(QStringLiteral("RichEdit1"));
    m_editor->setAcceptRichText(true);
    // Tab types a tab character into the manual instead of moving focus out of the editor.
    m_editor->setTabChangesFocus(false);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The found heading stays highlighted while the menu has the focus.
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_editor->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_editor);
    buildMenus(chapters);
}

// The manual reads comfortably at this size; the frame gives less on a small screen and the
// text scrolls in its own view, so it is no minimum.
QSize HelpViewerWindow::sizeHint() const
{
    // Only the two dimensions are raised: a frame hint of 500 by 650 becomes 700 by 650, and a
    // hint that is already wider and taller is kept.
    return Page::sizeHint().expandedTo(QSize(700, 600));
}

void HelpViewerWindow::buildMenus(const std::vector<HelpChapter>& chapters)
{
    QMenu* files = m_menuBar->addMenu(QStringLiteral("Bestand"));
    files->setObjectName(QStringLiteral("filesMenu"));
    files->addAction(QStringLiteral("Opslaan"), this, [this] {
        if (const QString error = saveManual(); !error.isEmpty())
            dialogs().error(this, error);
    });
    files->addAction(QStringLiteral("Afdrukken"), this, &HelpViewerWindow::printManual);
    files->addAction(QStringLiteral("Sluiten"), this, &Page::closePage);

    QMenu* layout = m_menuBar->addMenu(QStringLiteral("Opmaak"));
    layout->setObjectName(QStringLiteral("layoutMenu"));
    layout->addAction(QStringLiteral("Font"), this, &HelpViewerWindow::chooseFont);
    layout->addAction(QStringLiteral("Kleur"), this, &HelpViewerWindow::chooseColour);

    QMenu* search = m_menuBar->addMenu(QStringLiteral("Zoeken"));
    search->setObjectName(QStringLiteral("searchMenu"));
    // Maps each submenu title to its menu, so chapters that share a title land in one submenu even
    // when they are not adjacent. The submenus appear in the order addMenu is first called for
    // them, not in the QMap's sorted order.
    QMap<QString, QMenu*> submenus;
    for (const HelpChapter& chapter : chapters) {
        const QString submenuTitle = QString::fromUtf8(chapter.submenu);
        // The reference into the map is null for a new title; that is when the submenu is created
        // and stored through the reference.
        QMenu*& submenu = submenus[submenuTitle];
        if (!submenu)
            submenu = search->addMenu(submenuTitle);
        const QString heading = QString::fromUtf8(chapter.heading);
        // The heading is captured by value, so each action keeps its own copy after the loop
        // variable is gone.
        submenu->addAction(QString::fromUtf8(chapter.item), this,
                           [this, heading] { findChapter(heading); });
    }
}

void HelpViewerWindow::showHeading(const QString& heading, Page& from)
{
    // The heading is stored before loading, so that opening the page below lets onShow find it.
    m_shownHeading = heading;
    if (const QString error = loadManual(); !error.isEmpty())
        dialogs().error(&from, error);
    // When the page is already current, no show or activate event will come, so it scrolls here.
    // Otherwise, opening the page triggers the scroll. A load error is reported on the calling
    // page, but the viewer still opens.
    if (isCurrentPage())
        findRememberedHeading();
    else
        from.openPage(*this);
}

// An installed program keeps the manual beside its other data (/usr/share/fondirex), where an
// administrator may put a revised one; a program run from its build folder has only the copy
// built into it. The windows part runs from the program's folder below libexec.
QString HelpViewerWindow::shippedManual()
{
    // FONDIREX_DATA_FROM_PARTS is joined to the program's folder as a relative path. cleanPath
    // folds its ".." parts, so the returned name is plain.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(FONDIREX_DATA_FROM_PARTS "/uitleg.rtf"));
    return QFileInfo::exists(installed) ? QDir::cleanPath(installed)
                                        : QString::fromLatin1(ShippedManual);
}

QString HelpViewerWindow::seedManual(const QString& manualFile)
{
    const QString source = shippedManual();
    // Nothing is done and no error is returned when the user's manual already exists or there is
    // no source to copy.
    if (QFileInfo::exists(manualFile) || !QFile::exists(source))
        return {};
    QFile shipped(source);
    QSaveFile copy(manualFile);
    // Written afresh rather than copied: a copy would carry the resource's read-only rights,
    // and the user edits the manual. Like every file of the program it is the user's alone.
    const bool copied = PrivateFiles::makeDirectory(QFileInfo(manualFile).absolutePath()) &&
                        shipped.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly) &&
                        PrivateFiles::restrict(copy) && copy.write(shipped.readAll()) >= 0 &&
                        copy.commit();
    if (!copied)
        return QStringLiteral("De handleiding %1 kan niet worden aangemaakt.")
            .arg(QDir::toNativeSeparators(manualFile));
    return {};
}

QString HelpViewerWindow::loadManual()
{
    const QString manualFile = m_settings.ManualFile();
    if (const QString error = seedManual(manualFile); !error.isEmpty())
        return error;
    QFile file(manualFile);
    // When the manual cannot be opened, the editor's current text is written as the manual so that
    // a file exists; any error from that write is returned.
    if (!file.open(QIODevice::ReadOnly)) {
        const QString error = RtfWriter::writeFile(*m_editor->document(), manualFile);
        // The text just written counts as unchanged, so Opslaan writes nothing until the user
        // edits.
        m_editor->document()->setModified(false);
        return error;
    }
    const QByteArray data = file.readAll();
    file.close();
    const QString error = RtfReader::readInto(data, *m_editor->document());
    // A freshly read manual counts as unchanged, so Opslaan writes nothing until the user edits.
    m_editor->document()->setModified(false);
    return error;
}

bool HelpViewerWindow::findHeading(const QString& heading)
{
    // The view scrolls to the top first, so a missing or empty heading leaves it at the start.
    m_editor->verticalScrollBar()->setValue(0);
    if (heading.isEmpty())
        return false;
    const QTextCursor match =
        m_editor->document()->find(heading, 0, QTextDocument::FindCaseSensitively);
    if (match.isNull())
        return false;
    m_editor->setFocus();
    QTextCursor caret(m_editor->document());
    // Only the match's start is taken, so the caret sits before the heading's first character with
    // nothing selected.
    caret.setPosition(match.selectionStart());
    // Scrolled from the end back to the caret, the heading comes to rest at the top.
    m_editor->verticalScrollBar()->setValue(m_editor->verticalScrollBar()->maximum());
    m_editor->setTextCursor(caret);
    m_editor->ensureCursorVisible();
    return true;
}

QString HelpViewerWindow::saveManual()
{
    // An unchanged document is not written; the empty message means no error.
    if (!m_editor->document()->isModified())
        return {};
    const QString error = RtfWriter::writeFile(*m_editor->document(), m_settings.ManualFile());
    // After a failed write the modified flag stays set, so a later Opslaan tries again.
    if (error.isEmpty())
        m_editor->document()->setModified(false);
    return error;
}

void HelpViewerWindow::printManual()
{
    QPrinter printer;
    printer.setDocName(m_settings.ManualFile());
    // The manual is printed only when the print dialog is confirmed.
    if (dialogs().confirmPrint(this, printer))
        m_editor->print(&printer);
}

void HelpViewerWindow::chooseFont()
{
    // The dialog starts from the format at the caret; an empty optional means it was cancelled.
    const std::optional<QFont> font =
        dialogs().chooseFont(this, m_editor->currentCharFormat().font());
    // The chosen font is applied only to selected text; with no selection the choice is dropped.
    // Merging changes only the font properties and keeps the rest of each character's format, such
    // as its colour.
    if (font && m_editor->textCursor().hasSelection()) {
        QTextCharFormat format;
        format.setFont(*font);
        m_editor->mergeCurrentCharFormat(format);
    }
    // Focus goes back to the editor whether or not a font was applied.
    m_editor->setFocus();
}

void HelpViewerWindow::chooseColour()
{
    const std::optional<QColor> colour =
        dialogs().chooseColour(this, m_editor->currentCharFormat().foreground().color());
    // As for the font: the colour is applied only to a selection, and only the foreground changes.
    if (colour && m_editor->textCursor().hasSelection()) {
        QTextCharFormat format;
        format.setForeground(*colour);
        m_editor->mergeCurrentCharFormat(format);
    }
    m_editor->setFocus();
}

void HelpViewerWindow::findChapter(const QString& heading)
{
    // Replacing the stored heading makes the viewer return to this chapter when it is activated
    // again.
    m_shownHeading = heading;
    findHeading(heading);
}

void HelpViewerWindow::findRememberedHeading()
{
    // With no stored heading nothing happens, so the view keeps its place.
    if (!m_shownHeading.isEmpty())
        findHeading(m_shownHeading);
}

void HelpViewerWindow::onShow()
{
    findRememberedHeading();
}

void HelpViewerWindow::onActivate()
{
    findRememberedHeading();
}

void HelpViewerWindow::onClose()
{
    // Cleared so that HelpHeading reports empty while the viewer is closed and the next opening
    // starts from what showHeading stores.
    m_shownHeading.clear();
}
