#pragma once

#include "core/members/member_data_line.h"
#include "core/result.h"
#include "core/settings/member_field_captions.h"

#include <QByteArray>
#include <QList>

class DataModule;

// Gathers everything the administration holds about one member, for the member's right of
// access: every field of the member table under its Dutch caption, the member number, the
// mandate, the collections, the sent e-mail addressed to the member's address and the journal
// lines whose description carries the member's surname. The books name members only in
// descriptions, so those lines are found by name and may be about someone else of that name:
// the export says so.
class MemberDataExport
{
public:
    MemberDataExport(DataModule& data, const MemberFieldCaptions& captions)
        : m_data(data), m_captions(captions)
    {
    }

    Result collect(qint64 rowId, QList<MemberDataLine>& lines) const;

    // The lines as CSV: UTF-8 with a byte order mark (so spreadsheet programs read the
    // accents), ";" between the columns "Onderdeel", "Veld" and "Waarde".
    static QByteArray csv(const QList<MemberDataLine>& lines);
    // The file name without suffix: "gegevens-lid-<nummer>".
    static QString baseName(int memberNumber);
    // Writes the CSV file, readable by its owner only.
    static Result writeCsv(const QList<MemberDataLine>& lines, const QString& fileName);
    // How many journal lines the export found by name, and a Dutch sentence telling the
    // treasurer to check them; empty when none was found.
    static int journalLineCount(const QList<MemberDataLine>& lines);
    static QString journalNote(const QList<MemberDataLine>& lines);

private:
    QString captionOf(const QString& field) const;
    void addMember(qint64 rowId, int number, QList<MemberDataLine>& lines) const;
    Result addMandate(int number, QList<MemberDataLine>& lines) const;
    Result addCollections(int number, QList<MemberDataLine>& lines) const;
    Result addSentMail(const QString& address, QList<MemberDataLine>& lines) const;
    Result addJournalLines(const QString& surname, QList<MemberDataLine>& lines) const;

    DataModule& m_data;
    MemberFieldCaptions m_captions;
};
