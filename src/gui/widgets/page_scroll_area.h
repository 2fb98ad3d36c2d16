#pragma once

#include <QScrollArea>

// The body of a window on a small screen: the controls keep their size and what does not
// fit the frame scrolls, while the title bar and the bottom row around it stay in place. The
// area has no frame or background of its own, so the window's gradient shows through.
class PageScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit PageScrollArea(QWidget* parent = nullptr);

    // Puts `content` in the area, keeping its own background (a GradientPanel paints one,
    // plain content lets the panel behind the area show).
    void setContent(QWidget* content);

    // What the content asks for, without QScrollArea's cap of a few dozen text lines: the
    // frame takes a window's whole size from here when the screen has room for it.
    QSize sizeHint() const override;
};
