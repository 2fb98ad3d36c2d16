#pragma once

#include "core/bankimport/mt940_field.h"

#include <QList>
#include <QString>

// Cuts an MT940 file into its fields. Around the statements banks write envelope lines: the
// SWIFT blocks "{1:…}{2:…}{4:" and "-}", ABN AMRO's "ABNANL2A" / "940" and Rabobank's
// ":940:". Those are passed over; any other line that belongs to no field is an error, so
// that no line of the file is silently left out.
class Mt940Lexer
{
public:
    // The fields, or an empty list and `error` naming the line.
    static QList<Mt940Field> fields(const QString& text, QString& error);
    // The tag of a line that starts a field (":61:" gives "61"), or empty.
    static QString tagOf(const QString& line);

private:
    static bool isSeparator(const QString& line);
    static bool isEnvelope(const QString& line);
};
