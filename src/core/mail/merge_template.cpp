/*
 * Locates placeholder codes block by block and replaces them in a document. A lookup of every
 * case-folded code, plus the longest code length, is built once from MemberMerge's two tables.
 * find scans each block for "<…>" spans and records those whose folded text is a known code. fill
 * replaces the recorded occurrences from last to first in one edit block, asking valueOf once per
 * field. A MergeTemplate keeps a cloned template and its occurrences, so merged only has to clone
 * and fill.
 */
#include "core/mail/merge_template.h"

#include "core/mail/member_merge.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
struct Codes
{
    QHash<QString, QString> fieldByCode; // case-folded code -> field
    qsizetype longest = 0;
};

const Codes& codes()
{
    static const Codes all = [] {
        Codes made;
        for (const auto* list :
             {&MemberMerge::placeholders(), &MemberMerge::collectionPlaceholders()})
            for (const MemberMerge::Placeholder& placeholder : *list) {
                // Both this table and the matching step case-fold, so "<NAAM>" and "<naam>" are
                // the same code.
                made.fieldByCode.insert(placeholder.code.toCaseFolded(), placeholder.field);
                // A "<…>" span longer than any code is skipped without a hash lookup.
                made.longest = qMax(made.longest, placeholder.code.size());
            }
        return made;
    }();
    return all;
}

// A code is "<" letters and digits ">": it holds neither bracket, so two never overlap and
// the only candidate starting at a "<" ends at the first ">" after it.
void findInBlock(const QTextBlock& block, QList<MergeTemplate::Occurrence>& found)
{
    const Codes& known = codes();
    const QString text = block.text();
    qsizetype open = text.indexOf(QLatin1Char('<'));
    while (open >= 0) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), open + 1);
        // With no ">" after this "<", no code can end in the rest of the block.
        if (close < 0)
            return;
        const qsizetype length = close - open + 1;
        if (length <= known.longest) {
            const auto field = known.fieldByCode.constFind(text.mid(open, length).toCaseFolded());
            if (field != known.fieldByCode.cend()) {
                // Document positions are stored: block.position() plus the offset inside the
                // block.
                found.append({block.position() + int(open), int(length), *field});
                // After a match, the scan resumes past its ">", so the found code is not searched
                // again.
                open = text.indexOf(QLatin1Char('<'), close + 1);
                continue;
            }
        }
        // On no match, the scan resumes at the next "<": in "<<naam>", the span from position 0 is
        // not a code, but the "<" at position 1 gives "<naam>".
        open = text.indexOf(QLatin1Char('<'), open + 1);
    }
}
} // namespace

MergeTemplate::MergeTemplate(const QTextDocument& source)
    : m_template(source.clone()), m_occurrences(find(*m_template))
{
    // Undo is off because the stored template is only cloned, never edited.
    m_template->setUndoRedoEnabled(false);
}

MergeTemplate::~MergeTemplate() = default;

std::unique_ptr<QTextDocument> MergeTemplate::merged(const ValueOf& valueOf) const
{
    std::unique_ptr<QTextDocument> copy(m_template->clone());
    // The copy is thrown away after printing or sending; undo steps would only cost time.
    copy->setUndoRedoEnabled(false);
    fill(*copy, m_occurrences, valueOf);
    return copy;
}

QList<MergeTemplate::Occurrence> MergeTemplate::find(const QTextDocument& document)
{
    QList<Occurrence> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        findInBlock(block, found);
    return found;
}

void MergeTemplate::fill(QTextDocument& document, const QList<Occurrence>& occurrences,
                         const ValueOf& valueOf)
{
    QHash<QString, QString> values;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    // From the last occurrence to the first, so the earlier positions stay valid.
    for (auto at = occurrences.crbegin(); at != occurrences.crend(); ++at) {
        // Values are cached per field, so valueOf runs once per distinct field even when a code
        // occurs several times.
        auto value = values.find(at->field);
        if (value == values.end())
            value = values.insert(at->field, valueOf(at->field));
        cursor.setPosition(at->position);
        cursor.setPosition(at->position + at->length, QTextCursor::KeepAnchor);
        // The cursor's position is at the placeholder's end, so the format taken is that of its
        // last character, the ">".
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(*value, format);
    }
    // One edit block makes all the replacements a single undo step in documents that keep undo.
    cursor.endEditBlock();
}
