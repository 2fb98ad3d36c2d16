/*
 * Builds the confirmation notice as a frameless, always-on-top tool window that shows without
 * taking focus. Each flash moves it if placed, shows and raises it, and restarts a single-shot
 * timer that hides it after DurationMs.
 */
#include "gui/app/processed_notice.h"

#include <QLabel>
#include <QVBoxLayout>

ProcessedNotice::ProcessedNotice(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QLatin1String(FormName));
    // Without this, the notice would take focus from the window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(337, 38);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 100, 26));
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* text = new QLabel(QStringLiteral("Gegevens verwerkt in de administratie"), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);
    QFont font = text->font();
    font.setBold(true);
    text->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(text);

    m_timer.setSingleShot(true);
    m_timer.setInterval(DurationMs);
    // Single-shot, so each timeout hides the notice once.
    connect(&m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void ProcessedNotice::showAt(const QPoint& topLeft)
{
    move(topLeft);
    flash();
}

void ProcessedNotice::showUnplaced()
{
    flash();
}

void ProcessedNotice::flash()
{
    show();
    raise();
    // start() restarts the full interval, so in a quick run of postings the notice stays up 1.5
    // seconds after the last one.
    m_timer.start();
}

void ProcessedNotice::enterEvent(QEnterEvent* event)
{
    // The timer is stopped so it does not run on after this early hide.
    m_timer.stop();
    hide();
    QWidget::enterEvent(event);
}
