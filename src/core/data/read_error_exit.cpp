/*
 * Installs, for as long as a ReadErrorExit lives, a SIGBUS handler that writes a prepared message
 * to stderr and ends the process at once with a prepared code. The constructor fills file-level
 * buffers that the handler reads, so a second live instance overwrites the first one's message and
 * code.
 */
#include "core/data/read_error_exit.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {
// What the handler needs, prepared beforehand: a signal handler may only write and end.
char message[2048];
std::size_t messageLength = 0;
int exitCode = 1;

extern "C" void endOnReadError(int)
{
    const ssize_t written = ::write(STDERR_FILENO, message, messageLength);
    static_cast<void>(written);
    ::_exit(exitCode);
}
} // namespace

ReadErrorExit::ReadErrorExit(const QString& text, int code)
{
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    // A message longer than the 2048-byte buffer is cut to its first 2048 bytes, newline included
    // in what may be cut.
    messageLength = std::min<std::size_t>(std::size_t(bytes.size()), sizeof message);
    std::memcpy(message, bytes.constData(), messageLength);
    exitCode = code;
    struct sigaction action = {};
    action.sa_handler = endOnReadError;
    sigemptyset(&action.sa_mask);
    // m_installed records whether there is a previous action to put back.
    m_installed = ::sigaction(SIGBUS, &action, &m_previous) == 0;
}

ReadErrorExit::~ReadErrorExit()
{
    // Only an install that succeeded is undone; the handler that was active before construction
    // returns.
    if (m_installed)
        ::sigaction(SIGBUS, &m_previous, nullptr);
}
