#pragma once

#include "gui/app/window_payload.h"

class QTextEdit;

// A window whose rich text the template file windows load into and save from. Each editor
// remembers its own template file, so saving an e-mail never proposes the letter's file.
class TemplateEditor
{
public:
    virtual ~TemplateEditor() = default;
    virtual QTextEdit* templateText() const = 0;

    // The file the text was last loaded from or saved to; empty until then.
    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString& name) { m_templateName = name; }

protected:
    // What the editor hands its load and save windows.
    WindowPayload templatePayload() const { return WindowPayload{{}, m_templateName}; }

private:
    QString m_templateName;
};
