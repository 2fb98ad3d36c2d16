/*
 * Joins a field's lines into one text, adding a space only after a short line when neither side
 * carries a field mark.
 */
#include "core/bankimport/mt940_field.h"

QString Mt940Field::joined() const
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (i > 0 && widths[i - 1] < kLineWidth && !text.endsWith(u'/') && !line.startsWith(u'/') &&
            !line.startsWith(u'>') && !text.isEmpty() && !line.isEmpty())
            text += u' ';
        text += line;
    }
    return text;
}
