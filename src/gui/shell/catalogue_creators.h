#pragma once

#include "gui/shell/shell.h"

// The creators the descriptor table's rows name. A window is made with the program's page
// context, a report with the data module and the settings, anything else from nothing.
template <typename Window> QObject* createPage(Shell& shell)
{
    return new Window(shell.context());
}

template <typename Report> QObject* createReport(Shell& shell)
{
    return new Report(shell.data(), shell.settings());
}

template <typename Object> QObject* createObject(Shell&)
{
    return new Object();
}
