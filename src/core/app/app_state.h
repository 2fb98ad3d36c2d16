#pragma once

#include <QString>

// Facts about this run found at start-up, before any window exists.
struct AppState
{
    // The default mail account found on this system (SMTP server, sender address).
    static inline QString DefaultSmtpServer;
    static inline QString DefaultSenderAddress;
};
