#pragma once

#include <QLabel>
#include <QTimer>

// "Brief is verzonden per e-mail": a small borderless notice over the e-mail editor after
// each message, gone after three seconds or as soon as the mouse moves over it.
class SentNotice : public QLabel
{
    Q_OBJECT
public:
    static constexpr int ShowMs = 3000;
    explicit SentNotice(QWidget* parent = nullptr);
    // Shows the notice centred on `owner`.
    void showOver(QWidget* owner);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    void dismiss();
    QTimer m_timer;
};
