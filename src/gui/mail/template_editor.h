#pragma once

class QTextEdit;

// A window whose rich text the template file windows load into and save from.
class TemplateEditor
{
public:
    virtual ~TemplateEditor() = default;
    virtual QTextEdit* templateText() const = 0;
};
