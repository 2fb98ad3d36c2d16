#pragma once

#include <QByteArray>
#include <QString>

#include <csignal>

// While it lives, a read error of memory-mapped file pages (signal SIGBUS: a medium that
// fails, a file cut short by someone else) prints `message` on the error stream and ends the
// process with `exitCode` at once, instead of killing it without a word. Only for a process
// that reads and then ends: nothing is cleaned up. The previous handling returns afterwards.
class ReadErrorExit
{
public:
    ReadErrorExit(const QString& message, int exitCode);
    ~ReadErrorExit();
    ReadErrorExit(const ReadErrorExit&) = delete;
    ReadErrorExit& operator=(const ReadErrorExit&) = delete;

private:
    struct sigaction m_previous = {};
    bool m_installed = false;
};
