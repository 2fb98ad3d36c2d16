#include "gui/widgets/colour_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

ColourButton::ColourButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void ColourButton::setFaceColour(const QColor& colour)
{
    m_face = colour;
    update();
}

void ColourButton::setTextColour(const QColor& colour)
{
    m_text = colour;
    update();
}

QSize ColourButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // A mnemonic's "&" is not drawn, so it takes no room.
    const int textWidth = metrics.horizontalAdvance(QString(text()).remove(u'&'));
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + 6;
    return {textWidth + iconWidth + 16, qMax(metrics.height(), iconSize().height()) + 10};
}

void ColourButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, 4, 4);
    QLinearGradient face(box.topLeft(), box.bottomLeft());
    const QColor base = shownFace();
    face.setColorAt(0, base.lighter(isDown() ? 95 : 115));
    face.setColorAt(1, base.darker(isDown() ? 115 : 105));
    painter.fillPath(outline, face);
    painter.setPen(QPen(base.darker(160), 1));
    painter.drawPath(outline);

    QRect content = rect().adjusted(6, 2, -6, -2);
    if (!icon().isNull()) {
        const QRect iconRect(content.left(), content.center().y() - iconSize().height() / 2,
                             iconSize().width(), iconSize().height());
        icon().paint(&painter, iconRect, Qt::AlignCenter,
                     isEnabled() ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(iconRect.right() + 6);
    }
    painter.setPen(isEnabled() ? m_text : QColor(150, 150, 150));
    painter.setFont(font());
    // "&Afdrukken" underlines the A that Alt+A presses, as Qt's own buttons do.
    painter.drawText(content,
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip | Qt::TextShowMnemonic,
                     text());
    // Whoever works with the keyboard must see which button Space or Enter will press: the
    // painted face has no focus frame of the style's own.
    if (hasFocus()) {
        painter.setPen(QPen(m_text, 1.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 3, 3);
    }
}

void ColourButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void ColourButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

QColor ColourButton::shownFace() const
{
    if (!isEnabled())
        return m_face.lighter(110);
    return m_hovered ? hoverFace(m_face, m_text) : m_face;
}

QColor ColourButton::hoverFace(const QColor& face, const QColor& text)
{
    // One fixed hover colour (pale yellow) made white captions on the coloured buttons
    // unreadable; a light caption gets a darker face, a dark caption a lighter one.
    const bool lightText = text.lightnessF() > face.lightnessF();
    QColor hover = lightText ? face.darker(130) : face.lighter(112);
    // A face at the end of the scale cannot move further that way; it moves a little the
    // other way, which leaves black on white or white on black plenty of contrast.
    if (hover.rgb() == face.rgb()) {
        if (!lightText)
            return face.darker(108);
        const auto towardsWhite = [](int channel) { return channel + (255 - channel) * 15 / 100; };
        hover =
            QColor(towardsWhite(face.red()), towardsWhite(face.green()), towardsWhite(face.blue()));
    }
    return hover;
}
