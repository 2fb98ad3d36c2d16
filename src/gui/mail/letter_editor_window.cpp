/*
 * Letter editor for the mailing: a rich-text letter template under an optional left and right
 * logo, with a panel of merge codes between them. The template is saved and loaded through the
 * template file window. Printing writes the text to an RTF working file in the data directory,
 * then opens the letter report with the member selection stored by the last receive call. onShow
 * reloads the logos from the settings each time the window is shown.
 */
#include "gui/mail/letter_editor_window.h"

#include "core/richtext/rtf_writer.h"
#include "core/settings/settings.h"
#include "gui/app/dialogs.h"
#include "gui/app/window_payload.h"
#include "gui/mail/placeholder_panel.h"
#include "gui/mail/template_file_window.h"
#include "report/definitions/letter_report.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

LetterEditorWindow::LetterEditorWindow(PageContext& context, QWidget* parent)
    : Page(context, QString::fromLatin1(FormName), QStringLiteral("Bewerken standaard brief"),
           QStringLiteral("4.3 MAILING"), parent)
{
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setMenuBar(buildMenu());
    auto* top = new QHBoxLayout;
    m_leftLogo = new QLabel(content);
    m_leftLogo->setObjectName(QStringLiteral("Image1"));
    // Both logo labels scale their pixmap to the fixed size that onShow sets from the settings.
    m_leftLogo->setScaledContents(true);
    m_rightLogo = new QLabel(content);
    m_rightLogo->setObjectName(QStringLiteral("Image2"));
    m_rightLogo->setScaledContents(true);
    top->addWidget(m_leftLogo, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(new PlaceholderPanel(6, content));
    top->addStretch(1);
    top->addWidget(m_rightLogo, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    m_text = new QTextEdit(content);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setMinimumSize(600, 300);
    column->addWidget(m_text, 1);
    BottomRow bottom;
    bottom.lastNumber = false;
    buildFrame(content, bottom);
}

QWidget* LetterEditorWindow::buildMenu()
{
    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* files = menu->addMenu(QStringLiteral("Bestand"));
    files
        ->addAction(QStringLiteral("Opslaan"), this,
                    [this] {
                        // Saving opens the template file window only when the letter has changed;
                        // otherwise the menu item does nothing.
                        if (m_text->document()->isModified())
                            openWindow(WindowId(TemplateFileWindow::LetterSaveName),
                                       templatePayload());
                    })
        ->setObjectName(QStringLiteral("Opslaan1"));
    // Loading always opens the template file window, with the same payload used for saving.
    files
        ->addAction(
            QStringLiteral("inlezen"), this,
            [this] { openWindow(WindowId(TemplateFileWindow::LetterLoadName), templatePayload()); })
        ->setObjectName(QStringLiteral("inlezen1"));
    files->addAction(QStringLiteral("Sluiten"), this, [this] { closePage(); })
        ->setObjectName(QStringLiteral("Sluiten2"));
    QMenu* layout = menu->addMenu(QStringLiteral("Opmaak"));
    layout->addAction(QStringLiteral("Font"), this, &LetterEditorWindow::chooseFont);
    layout->addAction(QStringLiteral("Kleur"), this, &LetterEditorWindow::chooseColour);
    QMenu* output = menu->addMenu(QStringLiteral("Uitvoer"));
    output->addAction(QStringLiteral("Afdrukken"), this, &LetterEditorWindow::A1Click)
        ->setObjectName(QStringLiteral("A1"));
    return menu;
}

void LetterEditorWindow::onShow()
{
    refreshTitle();
    const MailAndLogoRecord& logo = m_settings.mailAndLogo();
    QPixmap picture;
    picture.load(m_settings.LogoFile()); // no logo when it cannot be read
    // Each logo dimension is raised to at least one pixel. For example, a LogoWidth of 0 with a
    // LogoHeight of 80 gives a 1 by 80 label.
    const QSize size(qMax(1, m_settings.LogoWidth()), qMax(1, m_settings.LogoHeight()));
    for (QLabel* slot : {m_leftLogo, m_rightLogo}) {
        slot->setPixmap(picture);
        // An unreadable logo makes both labels 0 by 0, so they take no space even if the settings
        // ask for them to be shown.
        slot->setFixedSize(picture.isNull() ? QSize(0, 0) : size);
    }
    // A logo is shown only when printing logos is on and its own side is also switched on.
    m_leftLogo->setVisible(logo.PrintLogo && logo.PrintLogoLeft);
    m_rightLogo->setVisible(logo.PrintLogo && logo.PrintLogoRight);
}

void LetterEditorWindow::chooseFont()
{
    const std::optional<QFont> font = dialogs().chooseFont(this, m_text->currentFont());
    // A chosen font is applied only to selected text; with no selection the choice is dropped.
    // Focus then returns to the letter.
    if (font && m_text->textCursor().hasSelection())
        m_text->setCurrentFont(*font);
    m_text->setFocus();
}

void LetterEditorWindow::chooseColour()
{
    const std::optional<QColor> colour = dialogs().chooseColour(this, m_text->textColor());
    // Like chooseFont, a colour is applied only when text is selected.
    if (colour && m_text->textCursor().hasSelection())
        m_text->setTextColor(*colour);
    m_text->setFocus();
}

void LetterEditorWindow::A1Click()
{
    // The RTF working copy goes to tempprint.hlp in the data directory, the same file name the
    // e-mail editor uses for its working copy.
    const QString working =
        QDir(m_settings.DataDirectory()).filePath(QStringLiteral("tempprint.hlp"));
    // The write runs through runAction, which receives a failure Result whenever RtfWriter returns
    // a non-empty error. In that case the report is not opened.
    if (!runAction([&] {
            const QString error = RtfWriter::writeFile(*m_text->document(), working);
            return error.isEmpty() ? Result::success() : Result::failure(error);
        }))
        return;
    // The report receives the selection stored by receive. If receive has not been called, it gets
    // the default-constructed selection.
    openWindow(WindowId(LetterReport::ReportName), WindowPayload{m_selection, {}});
}

void LetterEditorWindow::receive(const WindowPayload& payload)
{
    // Each payload replaces the previous selection instead of adding to it.
    m_selection = payload.mailingSelection;
}
