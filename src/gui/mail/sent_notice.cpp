/*
 * A frameless tool label that appears centred over a widget without taking focus and hides itself
 * after ShowMs, or at once when the mouse enters or moves over it. showOver starts the single-shot
 * timer and dismiss stops it, so a notice dismissed by the mouse is not hidden a second time by a
 * pending timeout.
 */
#include "gui/mail/sent_notice.h"

SentNotice::SentNotice(QWidget* parent)
    : QLabel(QStringLiteral("Brief is verzonden per e-mail"), parent,
             Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("TForm24"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAlignment(Qt::AlignCenter);
    setMargin(18);
    // With mouse tracking, move events arrive without a button held, so merely hovering dismisses
    // the notice.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("background:#fff8c0;border:2px solid #806000;font-weight:bold;"
                                 "font-size:11pt;"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(ShowMs);
    connect(&m_timer, &QTimer::timeout, this, &SentNotice::dismiss);
}

void SentNotice::showOver(QWidget* owner)
{
    adjustSize();
    if (owner) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - rect().center());
    }
    show();
    raise();
    m_timer.start();
}

void SentNotice::mouseMoveEvent(QMouseEvent* event)
{
    dismiss();
    QLabel::mouseMoveEvent(event);
}

void SentNotice::enterEvent(QEnterEvent* event)
{
    dismiss();
    QLabel::enterEvent(event);
}

void SentNotice::dismiss()
{
    m_timer.stop();
    hide();
}
