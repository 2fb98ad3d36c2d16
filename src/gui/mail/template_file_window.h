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
    enum class Mode
    {
        Load,
        Save
    };
    TemplateFileWindow(PageContext& context, const QString& formName, const QString& caption,
                       Mode mode, QWidget* parent = nullptr);

    // OK.
    void BitBtn1Click();

protected:
    void onShow() override;

private:
    TemplateEditor* editor() const;
    void fillList();

    Mode m_mode;
    QLabel* m_directory = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_name = nullptr;
};
