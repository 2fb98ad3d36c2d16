/*
 * A file window over the data directory's .rtf files that loads into or saves from the rich text
 * of the TemplateEditor that opened it. In save mode it proposes the name the editor sent through
 * receive(), which must come before onShow fills the name box; load mode always proposes
 * Standaard01. A click on a file puts its full path in the name box, and a double-click or OK runs
 * BitBtn1Click. A successful load or save records the name on the editor, marks the document
 * unmodified and closes the page.
 */
#include "gui/mail/template_file_window.h"

#include "core/mail/current_template.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "core/settings/settings.h"
#include "gui/mail/template_editor.h"
#include "gui/widgets/colour_button.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

TemplateFileWindow::TemplateFileWindow(PageContext& context, const QString& formName,
                                       const QString& caption, Mode mode, QWidget* parent)
    : Page(context, formName, caption, QStringLiteral("4.3 MAILING"), parent), m_mode(mode)
{
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->addWidget(boldLabel(QStringLiteral("Map"), content), 0, 0);
    m_directory = new QLabel(content);
    m_directory->setObjectName(QStringLiteral("DirectoryListBox1"));
    grid->addWidget(m_directory, 0, 1);
    grid->addWidget(boldLabel(QStringLiteral("Bestandstype"), content), 1, 0);
    auto* type = new QComboBox(content);
    type->setObjectName(QStringLiteral("FilterComboBox1"));
    type->addItem(QStringLiteral("Standaard brieven (*.rtf)"));
    grid->addWidget(type, 1, 1, Qt::AlignLeft);
    m_files = new QListWidget(content);
    m_files->setObjectName(QStringLiteral("FileListBox1"));
    m_files->setMinimumSize(420, 260);
    grid->addWidget(m_files, 2, 0, 1, 2);
    grid->addWidget(boldLabel(QStringLiteral("Bestandsnaam"), content), 3, 0);
    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("Edit1"));
    grid->addWidget(m_name, 3, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new ColourButton(QStringLiteral("   OK   "), content);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancel = new ColourButton(QStringLiteral("Afbreken"), content);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    grid->addLayout(buttons, 4, 1);
    grid->setRowStretch(5, 1);
    BottomRow bottom;
    bottom.lastNumber = false;
    bottom.help = false;
    buildFrame(content, bottom);

    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // QDir::filePath returns an absolute name unchanged, so this full path still resolves when
        // OK joins it with the data directory again.
        m_name->setText(QDir(m_settings.DataDirectory()).filePath(item->text()));
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
    connect(ok, &QPushButton::clicked, this, &TemplateFileWindow::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, [this] { closePage(); });
}

TemplateEditor* TemplateFileWindow::editor() const
{
    // Any opener that is not a TemplateEditor gives null, and OK then does nothing.
    return dynamic_cast<TemplateEditor*>(opener());
}

void TemplateFileWindow::fillList()
{
    m_files->clear();
    const QDir directory(m_settings.DataDirectory());
    m_directory->setText(QDir::toNativeSeparators(directory.path()));
    // Only plain files matching *.rtf, sorted by name.
    m_files->addItems(directory.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name));
}

void TemplateFileWindow::onShow()
{
    refreshTitle();
    fillList();
    m_name->setText(m_mode == Mode::Load ? QStringLiteral("Standaard01") : m_proposedName);
    m_files->setFocus();
}

void TemplateFileWindow::receive(const WindowPayload& payload)
{
    m_proposedName = payload.templateName;
}

void TemplateFileWindow::BitBtn1Click()
{
    TemplateEditor* target = editor();
    if (!target)
        return;
    QTextEdit* text = target->templateText();
    if (m_mode == Mode::Load) {
        const QString path = QDir(m_settings.DataDirectory()).filePath(m_name->text().trimmed());
        // The name is recorded on the editor before the file is tried, so even a name that fails
        // to open becomes the editor's template name.
        target->setTemplateName(m_name->text().trimmed());
        QFile file(path);
        if (m_name->text().trimmed().isEmpty() || !file.open(QIODevice::ReadOnly))
            return; // stays open, as a wrong name is easily typed again
        RtfReader::readInto(file.readAll(), *text->document());
        // A freshly loaded text counts as unmodified.
        text->document()->setModified(false);
        closePage();
        return;
    }
    if (m_name->text().trimmed().isEmpty())
        return;
    QString shown;
    // savePath gives the path to write and, through shown, the name to display; that name replaces
    // the typed text and becomes the editor's template name even if the write then fails.
    const QString path =
        CurrentTemplate::savePath(m_name->text(), m_settings.DataDirectory(), &shown);
    m_name->setText(shown);
    target->setTemplateName(shown);
    // A failed write reports the error and leaves the window open with the document still marked
    // modified.
    if (const QString error = RtfWriter::writeFile(*text->document(), path); !error.isEmpty())
        return reportFailure(error);
    text->document()->setModified(false);
    closePage();
}
