#pragma once

#include <QString>

// Facts about this run found at start-up, before any window exists.
struct AppState
{
    // Set when another copy of the program was running at start-up.
    static inline bool SecondInstance = false;
    // The default mail account found on this system (SMTP server, sender address).
    static inline QString DefaultSmtpServer;
    static inline QString DefaultSenderAddress;
};
