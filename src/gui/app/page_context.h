#pragma once

class ChangeTracker;
class DataModule;
class Dialogs;
class Ledger;
class Navigator;
class Settings;

// Everything a window may use of the running program, handed to it once when it is made.
struct PageContext
{
    DataModule& data;
    Ledger& ledger;
    Settings& settings;
    Navigator& navigator;
    ChangeTracker& changes;
    // Every question, message and standard dialog the window shows.
    Dialogs& dialogs;
};
