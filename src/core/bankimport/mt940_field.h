#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One field of an MT940 file: its tag ("61", "60F") and its text, which may go on over
// following lines (a statement line's supplementary details, the lines of an :86:); or the
// "-" that ends a statement.
struct Mt940Field
{
    // Lines are at most 65 characters; a bank cuts a long text there, even inside a word.
    static constexpr int kLineWidth = 65;

    QString tag; // empty for the separator
    QStringList lines;
    // The width of each line as written, the tag included.
    QList<int> widths;
    int line = 0;

    bool isSeparator() const { return tag.isEmpty(); }
    const QString& first() const { return lines.front(); }
    // The lines as one text: a line cut at full width goes on directly, a shorter line ended
    // between words and is joined with a space, and a field mark ("/CODE/", ">20") starts
    // directly after the previous line.
    QString joined() const;
};
