/*
 * Builds a framed group whose bold, centred heading sits on a dark strip above a vertical layout
 * of buttons, and draws its own rounded border. setLit picks the heading and frame colours from
 * the scheme's colour values and stores them, and paintEvent reads the stored frame colour, so the
 * border follows the last setLit call. Mouse entry and exit are only reported as signals; whoever
 * listens decides which group is lit.
 */
#include "gui/shell/button_group_frame.h"

#include "core/settings/colour_scheme_record.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ButtonGroupFrame::ButtonGroupFrame(const QString& heading, QWidget* parent)
    : QFrame(parent), m_heading(new QLabel(heading, this)), m_buttons(new QVBoxLayout)
{
    QFont font = m_heading->font();
    font.setBold(true);
    m_heading->setFont(font);
    m_heading->setAlignment(Qt::AlignCenter);
    // A dark strip under the heading, so that both its yellow and its grey stand out.
    m_heading->setAutoFillBackground(true);
    QPalette strip = m_heading->palette();
    strip.setColor(QPalette::Window, QColor(32, 42, 82));
    m_heading->setPalette(strip);
    m_heading->setContentsMargins(0, 2, 0, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(m_heading);
    layout->addLayout(m_buttons);
    layout->addStretch();
    m_buttons->setSpacing(3);
    // Called last, after the heading's palette exists, so every group starts idle and both colour
    // fields hold a value before the first paint.
    setLit(false);
}

void ButtonGroupFrame::setLit(bool lit)
{
    m_lit = lit;
    // The heading keeps its dark strip in both states; only the text colour and the border change.
    m_headingColour = ColourSchemeRecord::toQColor(lit ? LitHeadingColour : IdleColour);
    m_frameColour = ColourSchemeRecord::toQColor(lit ? LitFrameColour : IdleColour);
    QPalette palette = m_heading->palette();
    palette.setColor(QPalette::WindowText, m_headingColour);
    m_heading->setPalette(palette);
    update();
}

void ButtonGroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_frameColour, 2));
    // Pulled in one pixel on each side because the 2-pixel pen is centred on the path and would
    // otherwise be clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}

void ButtonGroupFrame::enterEvent(QEnterEvent* event)
{
    emit entered();
    // The signal is emitted before QFrame's own handling runs, and the event is still passed on.
    QFrame::enterEvent(event);
}

void ButtonGroupFrame::leaveEvent(QEvent* event)
{
    emit left();
    QFrame::leaveEvent(event);
}
