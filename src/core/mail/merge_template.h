#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QTextDocument;

// A letter or e-mail template read once for merging many members: its placeholders are found
// in the template's own text a single time, and each member's copy gets the values at those
// places. Invariant: a value is inserted as it stands and never searched for placeholders,
// so a member's text cannot pull another field into the letter.
class MergeTemplate
{
public:
    using ValueOf = std::function<QString(const QString& field)>;

    // One placeholder in the document: where it starts, its length and its member field.
    struct Occurrence
    {
        int position = 0;
        int length = 0;
        QString field;
    };

    // Keeps its own copy of `source`; later changes to `source` do not reach it.
    explicit MergeTemplate(const QTextDocument& source);
    ~MergeTemplate();

    // A fresh copy of the template with every placeholder replaced by valueOf(field), which
    // is asked once per field that occurs.
    std::unique_ptr<QTextDocument> merged(const ValueOf& valueOf) const;

    // Every placeholder of `document` (the 22 and the six, without regard to letter case),
    // in document order. A placeholder never spans two paragraphs; block positions are used,
    // since tables and frames add positions the plain text does not show.
    static QList<Occurrence> find(const QTextDocument& document);
    // Replaces the occurrences `find` gave for this very document; each value takes the
    // character format of the placeholder it replaces.
    static void fill(QTextDocument& document, const QList<Occurrence>& occurrences,
                     const ValueOf& valueOf);

private:
    std::unique_ptr<QTextDocument> m_template;
    QList<Occurrence> m_occurrences;
};
