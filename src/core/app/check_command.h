#pragma once

class QTextStream;
class Settings;

// `fondirex --check`: opens the current administration the way the main window does, but
// read-only, and reports the ledger check without any window. Exit code 0 in balance, 1 out
// of balance or with 211 or 201 differing from its open items, 2 when the administration
// cannot be opened (damaged, incomplete, not there). Folders that others may read are
// mentioned on the error stream.
class CheckCommand
{
public:
    static constexpr int InBalance = 0;
    static constexpr int OutOfBalance = 1;
    static constexpr int CannotOpen = 2;

    static int run(Settings& settings, QTextStream& out, QTextStream& err);
    // The whole process of `fondirex --check`: no window system, the settings of the user,
    // the report on standard output and error; returns the exit code.
    static int runProcess(int argc, char** argv);
};
