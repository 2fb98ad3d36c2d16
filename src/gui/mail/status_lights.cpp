/*
 * Builds a grid with one round lamp and its text per event, and keeps each lamp's colour in a
 * parallel list so colour() can report what is shown. set() paints one lamp: green or bright green
 * for good and red for bad, and yellow for LoginIncorrect when not bright. show() walks an SMTP
 * outcome stage by stage, lighting each step passed and stopping at the first failure. clear()
 * turns every lamp grey.
 */
#include "gui/mail/status_lights.h"

#include "core/mail/smtp_outcome.h"

#include <QGridLayout>
#include <QLabel>

namespace {
const QColor kGrey(190, 190, 190);
const QColor kGreen(0, 150, 0);
const QColor kBrightGreen(0, 255, 0);
const QColor kRed(220, 0, 0);
const QColor kYellow(240, 200, 0);
} // namespace

StatusLights::StatusLights(bool withSent, bool bright, QWidget* parent)
    : QWidget(parent), m_bright(bright)
{
    setObjectName(QStringLiteral("statusLights"));
    QStringList texts{
        QStringLiteral("Server is gevonden"),    QStringLiteral("Server niet gevonden"),
        QStringLiteral("Server verbinding OK"),  QStringLiteral("Geen serververbinding"),
        QStringLiteral("Verbinding is vereist"), QStringLiteral("Authorisatie incorrect"),
        QStringLiteral("Start verzenden e-mail")};
    // Sent is the eighth lamp; without withSent only seven exist, and the size checks in set() and
    // colour() then ignore Sent.
    if (withSent)
        texts << QStringLiteral("E-mail is verzonden");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(3);
    for (int i = 0; i < texts.size(); ++i) {
        auto* lamp = new QLabel(this);
        lamp->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
        lamp->setFixedSize(14, 14);
        m_lamps << lamp;
        m_colours << kGrey;
        grid->addWidget(lamp, i, 0);
        grid->addWidget(new QLabel(texts[i], this), i, 1);
    }
    clear();
}

void StatusLights::clear()
{
    for (int i = 0; i < m_lamps.size(); ++i) {
        m_colours[i] = kGrey;
        m_lamps[i]->setStyleSheet(
            QStringLiteral("background:%1;border:1px solid #555;border-radius:7px;")
                .arg(kGrey.name()));
    }
}

void StatusLights::set(Light light, bool good)
{
    if (light >= m_lamps.size())
        return;
    QColor colour = good ? (m_bright ? kBrightGreen : kGreen) : kRed;
    // In the non-bright mode the LoginIncorrect lamp is yellow whatever good is; in the bright
    // mode a refused login stays red.
    if (light == LoginIncorrect && !m_bright)
        colour = kYellow;
    m_colours[light] = colour;
    m_lamps[light]->setStyleSheet(
        QStringLiteral("background:%1;border:1px solid #555;border-radius:7px;")
            .arg(colour.name()));
}

void StatusLights::show(const SmtpOutcome& outcome, bool sentLight)
{
    using Stage = SmtpOutcome::Stage;
    // show() never clears, so lamps after a failing step keep their earlier colour; call clear()
    // first for a fresh picture.
    if (!outcome.hostFound()) {
        set(NotFound, false);
        return;
    }
    set(Found, true);
    if (outcome.stage == Stage::ConnectionFailed) {
        set(NoConnection, false);
        return;
    }
    set(Connected, true);
    if (outcome.stage == Stage::LoginRejected) {
        set(LoginIncorrect, false);
        return;
    }
    // Without sentLight, a successful login lights only Found and Connected.
    if (!sentLight)
        return;
    set(SendStarted, true);
    if (outcome.sent())
        set(Sent, true);
}

QColor StatusLights::colour(Light light) const
{
    // A light beyond the lamps gives an invalid QColor.
    return light < m_colours.size() ? m_colours[light] : QColor();
}
