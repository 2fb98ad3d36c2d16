#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
struct SmtpOutcome;

// The column of status lights beside the SMTP windows: a round lamp and its text per event
// of the conversation with the server. Grey while nothing happened.
class StatusLights : public QWidget
{
    Q_OBJECT
public:
    enum Light
    {
        Found,
        NotFound,
        Connected,
        NoConnection,
        ConnectionRequired,
        LoginIncorrect,
        SendStarted,
        Sent, // only in the test window
    };
    // `withSent` adds "E-mail is verzonden"; `bright` shows good events bright green and a
    // refused login red (the test window) instead of green and yellow.
    StatusLights(bool withSent, bool bright, QWidget* parent = nullptr);

    void clear();
    void set(Light light, bool good);
    // Lights what the outcome of one conversation tells.
    void show(const SmtpOutcome& outcome, bool sentLight);
    QColor colour(Light light) const;

private:
    QList<QLabel*> m_lamps;
    QList<QColor> m_colours;
    bool m_bright = false;
};
