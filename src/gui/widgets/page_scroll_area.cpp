#include "gui/widgets/page_scroll_area.h"

#include <QScrollBar>

PageScrollArea::PageScrollArea(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("pageScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // Tab goes from control to control and the area scrolls to the one that gets the focus; a
    // stop on the area itself would be one where nothing shows the focus.
    setFocusPolicy(Qt::NoFocus);
}

void PageScrollArea::setContent(QWidget* content)
{
    const bool paintsItself = content->autoFillBackground();
    setWidget(content);
    // QScrollArea fills the widget's background, which would hide the gradient behind it.
    content->setAutoFillBackground(paintsItself);
}

QSize PageScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize size(frame, frame);
    if (const QWidget* content = widget())
        size += content->sizeHint().expandedTo(content->minimumSizeHint());
    return size;
}
