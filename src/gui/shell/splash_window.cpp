/*
 * Shows a fixed 420 by 240 frameless splash window centred on the primary screen's free area. It
 * paints its own gradient, border and two lines of text, with a progress gauge near the bottom
 * that advance() steps toward GaugeMaximum and progress() reads back.
 */
#include "gui/shell/splash_window.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_gauge(new QProgressBar(this))
{
    setObjectName(QStringLiteral("TForm28"));
    setFixedSize(420, 240);
    m_gauge->setObjectName(QStringLiteral("Gauge1"));
    m_gauge->setRange(0, GaugeMaximum);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    // The gauge sits 20 pixels in from each side (20 + 380 + 20 = 420) and ends at 222, below the
    // subtitle's text area, which ends at 170.
    m_gauge->setGeometry(20, 206, 380, 16);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SplashWindow::advance(int step)
{
    // Steps are clamped at the top: at 35, advance(5) sets 38, not 40.
    m_gauge->setValue(qMin(GaugeMaximum, m_gauge->value() + step));
}

int SplashWindow::progress() const
{
    return m_gauge->value();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, height());
    background.setColorAt(0, QColor(187, 218, 251));
    background.setColorAt(1, QColor(40, 80, 150));
    painter.fillRect(rect(), background);
    painter.setPen(QPen(QColor(20, 40, 90), 2));
    // Inset by one pixel so the 2-pixel pen's border falls inside the widget.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));

    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(20, 40, 90));
    painter.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("Fondirex"));
    QFont subtitle = font();
    subtitle.setPointSize(11);
    painter.setFont(subtitle);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 110, width(), 60), Qt::AlignCenter,
                     QStringLiteral("Financiële en ledenadministratie\nvoor verenigingen"));
}
