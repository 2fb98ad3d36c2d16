#pragma once

#include "gui/app/page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class TemplateEditor;

// Loads or saves the rich text of the editor that opened it as an .rtf file: the letter and
// e-mail templates. A load that cannot read the file leaves the window open.
class TemplateFileWindow : public Page
{
    Q_OBJECT
public:
    // One class in four uses, each with a form name of its own.
    static constexpr const char* LetterLoadName = "TForm20";
    static constexpr const char* LetterSaveName = "TForm23";
    static constexpr const char* MailSaveName = "TForm26";
    static constexpr const char* MailLoadName = "TForm27";

    enum class Mode
    {
        Load,
        Save
    };
    TemplateFileWindow(PageContext& context, const QString& formName, const QString& caption,
                       Mode mode, QWidget* parent = nullptr);

    // OK.
    void BitBtn1Click();
    void receive(const WindowPayload& payload) override;

protected:
    void onShow() override;

private:
    TemplateEditor* editor() const;
    void fillList();

    Mode m_mode;
    QLabel* m_directory = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_name = nullptr;
    // The editor's template file, proposed by the save window.
    QString m_proposedName;
};
