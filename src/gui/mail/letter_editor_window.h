#pragma once

#include "core/mail/merge_extras.h"
#include "gui/app/page.h"
#include "gui/mail/template_editor.h"

class QLabel;
class QTextEdit;

// "Bewerken standaard brief": the standard letter with its merge codes, shown between the
// logos where the print puts them; "Afdrukken" prints it once per selected member.
class LetterEditorWindow : public Page, public TemplateEditor
{
    Q_OBJECT
public:
    static constexpr const char* FormName = "TForm19";

    explicit LetterEditorWindow(PageContext& context, QWidget* parent = nullptr);

    QTextEdit* templateText() const override { return m_text; }
    QLabel* leftLogo() const { return m_leftLogo; }
    QLabel* rightLogo() const { return m_rightLogo; }
    // "Afdrukken": saves the working copy and previews the letters.
    void A1Click();
    // The members a mailing is about, handed on to the letters printed.
    void receive(const WindowPayload& payload) override;
    const MergeExtras& mailingSelection() const { return m_selection; }

protected:
    void onShow() override;

private:
    QWidget* buildMenu();
    void chooseFont();
    void chooseColour();

    QTextEdit* m_text = nullptr;
    QLabel* m_leftLogo = nullptr;
    QLabel* m_rightLogo = nullptr;
    MergeExtras m_selection;
};
