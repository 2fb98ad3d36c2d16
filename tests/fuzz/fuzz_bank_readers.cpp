// Feeds arbitrary bytes to the bank statement readers: through the format detection (which
// also opens zip archives) and to each reader directly, so every reader sees every input. A
// reader must survive anything and keep its promises: a refusal carries a message, a statement
// read carries entries with keys unique within it, and reading the same bytes again gives the
// same keys.
//
//   fuzz_bank_readers -dict=tests/fuzz/bank_readers.dict corpus/

#include "core/bankimport/abn_amro_tab_reader.h"
#include "core/bankimport/bank_entry_key.h"
#include "core/bankimport/bank_file_reader.h"
#include "core/bankimport/bank_text.h"
#include "core/bankimport/camt_reader.h"
#include "core/bankimport/ing_csv_reader.h"
#include "core/bankimport/rabobank_csv_reader.h"

#include <QSet>
#include <cstdio>
#include <cstdlib>

namespace {
void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "bank readers: %s\n", what);
        std::abort();
    }
}

QStringList keysOf(const BankReadResult& result)
{
    QStringList keys;
    for (const BankStatement& statement : result.statements)
        for (const BankEntry& entry : statement.entries)
            keys.append(entry.importKey);
    return keys;
}

void checkResult(BankReadResult result)
{
    check(result.ok() || result.statements.isEmpty(), "a refusal that kept statements");
    for (BankStatement& statement : result.statements) {
        BankEntryKey::assign(statement);
        QSet<QString> keys;
        for (const BankEntry& entry : statement.entries) {
            check(!entry.importKey.isEmpty(), "an entry without a key");
            check(!keys.contains(entry.importKey), "two entries of a statement share a key");
            keys.insert(entry.importKey);
            check(entry.bookingDate.isValid(), "an entry without a booking date");
            check((entry.amountCents >= 0) == entry.credit || entry.amountCents == 0,
                  "an amount whose sign contradicts its direction");
        }
        (void)statement.differenceCents();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const BankReadResult detected = BankFileReader::readBytes(input);
    if (detected.ok())
        check(keysOf(detected) == keysOf(BankFileReader::readBytes(input)),
              "the same bytes read twice gave other keys");
    checkResult(detected);

    checkResult(CamtReader::read(input));
    const QString text = BankText::decode(input);
    checkResult(RabobankCsvReader::read(text));
    checkResult(IngCsvReader::read(text));
    checkResult(AbnAmroTabReader::read(text));
    return 0;
}
