#include "gui/widgets/filter_message.h"

#include "core/result.h"

FilterMessage::FilterMessage(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("filterMessage"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // Never in the way of the boxes: the line may shrink and wrap, the boxes keep their size.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    setPalette(colours);
    hide();
}

void FilterMessage::showResult(const Result& result)
{
    if (result) {
        clearMessage();
        return;
    }
    setText(result.error);
    setToolTip(result.error);
    show();
}

void FilterMessage::clearMessage()
{
    clear();
    setToolTip(QString());
    hide();
}
