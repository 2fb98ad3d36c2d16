// Runs, returns and collections again, in every order the bank can bring them: each
// member-month's contribution is income once, 211 holds what the members still owe, and a
// month is marked paid exactly while its money is collected and not returned.
#include "core/bankimport/bank_import.h"
#include "core/collection/collection_months.h"
#include "core/collection/collection_run.h"
#include "core/collection/creditor_settings.h"
#include "core/collection/mandate_store.h"
#include "core/collection/pain008_writer.h"
#include "core/members/member_number.h"
#include "core/store/statement.h"
#include "support/bank_files.h"
#include "support/temp_administration.h"

#include <QtTest>

namespace {
const QDate Today(2026, 3, 2);
// Each IBAN identifies one member. endToEnd and tx look the member up by it, and tx picks the
// account holder's name from it.
const QString Jansen = QStringLiteral("NL91ABNA0417164300");
const QString Visser = QStringLiteral("NL20INGB0001234567");

// One administration with a creditor and two members, each with a mandate of 7.33 a month.
// Collecting months 1 and 2 therefore asks 14.66 of each and 29.32 in all. step counts the actions
// applied and keeps each run's time, file name and bank dates apart.
struct Books
{
    TempAdministration adm;
    int step = 0;

    Books()
    {
        CreditorSettings creditor;
        creditor.name = QStringLiteral("Muziekvereniging Crescendo");
        creditor.iban = QStringLiteral("NL44RABO0123456789");
        creditor.creditorId = QStringLiteral("NL88ZZZ403419740000");
        creditor.save(adm.data.Database1);
        addMember(QStringLiteral("Jansen"), Jansen);
        addMember(QStringLiteral("Visser"), Visser);
    }

    void addMember(const QString& name, const QString& iban)
    {
        Table& members = adm.data.ledentabel;
        members.append();
        members.setValue(QStringLiteral("Naam"), name);
        members.setValue(QStringLiteral("BankGiro"), iban);
        members.post();
        // The mandate is keyed by the member number of the row just posted, so it has to follow
        // post(). Its signing date lies two years before Today.
        Mandate mandate = MandateStore::proposal(
            MemberNumber::of(adm.data.Database1, members.currentRowId()), {}, QDate(2024, 1, 15));
        mandate.monthlyAmount = 7.33;
        MandateStore(adm.data.Database1).save(mandate);
    }

    // Returns the first column of the first row, or an invalid QVariant when the query yields no
    // row. toInt() and toString() turn that into 0 and an empty string.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        Statement st(adm.data.Database1.handle(), sql);
        st.bindAll(values);
        return st.step() ? st.column(0) : QVariant();
    }

    // Builds one character per month, '1' where the member's flag for month 1 or 2 is set. A
    // member with both flags set gives "11".
    QString flags(const QString& name)
    {
        QString marks;
        for (int month : {1, 2})
            marks += scalar(QStringLiteral("SELECT \"%1\" FROM leden WHERE Naam = ?")
                                .arg(CollectionMonths::flagField(month)),
                            {name})
                             .toInt()
                         ? u'1'
                         : u'0';
        return marks;
    }

    // "701=-29.32 211=14.66 open=1 J=00 V=11"
    QString state()
    {
        // Balance 701 is the income, shown negative as a credit, and 211 is what members owe. open
        // counts the rows in teontvangen, which reach 0 once every receivable is settled.
        return QStringLiteral("701=%1 211=%2 open=%3 J=%4 V=%5")
            .arg(adm.ledger.balance(701), 0, 'f', 2)
            .arg(adm.ledger.balance(211), 0, 'f', 2)
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM teontvangen")).toInt())
            .arg(flags(QStringLiteral("Jansen")), flags(QStringLiteral("Visser")));
    }

    Result run()
    {
        CollectionRun::Request request;
        request.months = {1, 2};
        request.today = Today;
        request.collectionDate = QDate(2026, 3, 20);
        // The step becomes the minute of the run's timestamp. Each run in a sequence therefore
        // gets its own time and, with the step in the file name, its own file.
        request.now = QDateTime(Today, QTime(10, step));
        request.associationName = QStringLiteral("Crescendo");
        return CollectionRun(adm.data, adm.ledger)
            .make(request, adm.dir.filePath(QStringLiteral("incasso%1.xml").arg(step)));
    }

    // Finds the EndToEndId of the member's newest collection line. Ordering by rowid descending
    // makes a bank line built after a second run refer to that run, not the first.
    QString endToEnd(const QString& iban)
    {
        return scalar(QStringLiteral("SELECT r.EndToEndId FROM incassoregels r JOIN leden l ON "
                                     "l.LidNr = r.LidNr WHERE l.BankGiro = ? ORDER BY r.rowid "
                                     "DESC LIMIT 1"),
                      {iban})
            .toString();
    }

    // Builds one bank line of 14.66 for a member, matched to their newest collection by
    // EndToEndId. A reason code turns it into a refused or returned item.
    BankFiles::CamtTx tx(const QString& iban, const QString& reason = QString())
    {
        BankFiles::CamtTx tx;
        tx.amount = QStringLiteral("14.66");
        tx.iban = iban;
        tx.name = iban == Jansen ? QStringLiteral("J. Jansen") : QStringLiteral("V. Visser");
        tx.endToEnd = endToEnd(iban);
        tx.returnReason = reason;
        return tx;
    }

    // The credit of the newest run for `ibans`; `refused` were refused before settlement, so
    // the batch is credited net.
    BankFiles::CamtEntry credit(const QStringList& ibans, const QStringList& refused = {})
    {
        BankFiles::CamtEntry entry;
        // The batch id is derived from the message id of the first record CollectionRun::runs
        // returns, together with the recurring sequence.
        entry.batchId = Pain008Writer::paymentInfoId(
            CollectionRun::runs(adm.data).first().messageId, DirectDebitSequence::Recurring);
        entry.details.clear();
        for (const QString& iban : ibans)
            entry.details << tx(iban);
        for (const QString& iban : refused)
            entry.details << tx(iban, QStringLiteral("AM04"));
        // Adds up the accepted lines only, in whole cents so that no floating-point text appears.
        // For two members, 14*2 + 132/100 = 29 euros and 132 % 100 = 32 cents, giving 29.32; for
        // one member the result is 14.66. Refused lines add nothing, so the entry is net.
        entry.amount = QStringLiteral("%1.%2")
                           .arg(14 * ibans.size() + (66 * ibans.size()) / 100)
                           .arg((66 * ibans.size()) % 100, 2, 10, QLatin1Char('0'));
        return entry;
    }

    // Builds a debit reversal of 14.66 for one member with a return reason. The detail's own
    // amount is cleared, so the 14.66 is carried by the entry alone.
    BankFiles::CamtEntry returned(const QString& iban)
    {
        BankFiles::CamtEntry entry;
        entry.amount = QStringLiteral("14.66");
        entry.credit = false;
        entry.reversal = true;
        entry.details = {tx(iban, QStringLiteral("AC06"))};
        entry.details.front().amount.clear();
        return entry;
    }

    Result bank(QList<BankFiles::CamtEntry> entries)
    {
        // Each import gets its own booking date, one day later per step, and every such date falls
        // after the 20 March collection date.
        for (BankFiles::CamtEntry& entry : entries)
            entry.date = QDate(2026, 3, 21).addDays(step).toString(Qt::ISODate);
        BankFiles::CamtStatement statement;
        statement.entries = entries;
        BankImport import(adm.data, adm.ledger);
        if (const Result read = import.readBytes(BankFiles::camt(statement, QStringLiteral("02")));
            !read)
            return read;
        // No counter-account is chosen by hand: any IBAN the import cannot place is mapped to
        // account 101, so every line can be booked.
        for (const QString& iban : import.unmappedIbans())
            import.mapIban(iban, 101);
        import.propose(QStringLiteral("Crescendo"));
        // Every line must be proposed by the import itself. An unticked line fails the step with
        // its proposal's reason, so the test checks recognition as well as booking.
        for (const BankImportLine& line : import.lines())
            if (!line.ticked)
                return Result::failure(QStringLiteral("niet voorgesteld: ") + line.proposal.reason);
        BankImport::BookOptions options;
        // Imbalance is confirmed in advance, so booking is not held up waiting for that
        // confirmation.
        options.confirmedUnbalanced = true;
        return import.book(options);
    }

    Result apply(const QString& action)
    {
        // The step is raised before acting. The first action therefore uses minute 1 and
        // incasso1.xml, and later bank dates keep moving forward.
        ++step;
        if (action == QLatin1String("run"))
            return run();
        if (action == QLatin1String("credit both"))
            return bank({credit({Jansen, Visser})});
        if (action == QLatin1String("credit J"))
            return bank({credit({Jansen})});
        if (action == QLatin1String("return J"))
            return bank({returned(Jansen)});
        if (action == QLatin1String("net credit, J refused"))
            return bank({credit({Visser}, {Jansen})});
        if (action == QLatin1String("credit and return J"))
            return bank({credit({Jansen, Visser}), returned(Jansen)});
        if (action == QLatin1String("return J and credit"))
            return bank({returned(Jansen), credit({Jansen, Visser})});
        // An unknown action fails, so a misspelt step is reported with its name instead of being
        // skipped.
        return Result::failure(QStringLiteral("onbekende stap ") + action);
    }
};
} // namespace

class TestCollectionReturns : public QObject
{
    Q_OBJECT
private slots:
    void eachStepKeepsIncomeReceivablesAndFlagsTrue_data();
    void eachStepKeepsIncomeReceivablesAndFlagsTrue();
};

// Each row pairs its steps with the state expected after each one; an empty state means the step
// must fail. Income stays at -29.32 throughout. A return reopens 14.66 in 211 and clears Jansen's
// flags, and a new run collects him again without booking new income.
void TestCollectionReturns::eachStepKeepsIncomeReceivablesAndFlagsTrue_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states");
    const QString collected = QStringLiteral("701=-29.32 211=29.32 open=2 J=11 V=11");
    const QString settled = QStringLiteral("701=-29.32 211=0.00 open=0 J=11 V=11");
    const QString jansenOwes = QStringLiteral("701=-29.32 211=14.66 open=1 J=00 V=11");
    const QString jansenAgain = QStringLiteral("701=-29.32 211=14.66 open=1 J=11 V=11");
    QTest::newRow("returned, collected again, returned again, collected again")
        << QStringList{"run",      "credit both", "return J", "run",
                       "credit J", "return J",    "run",      "credit J"}
        << QStringList{collected, settled,    jansenOwes,  jansenAgain,
                       settled,   jansenOwes, jansenAgain, settled};
    // When booked before its credit, the return adds a third open item beside the two from the
    // run. 211 holds 29.32 + 14.66 = 43.98 with three rows open, and the credit then settles
    // everything except Jansen's returned months.
    QTest::newRow("return booked before the credit")
        << QStringList{"run", "return J", "credit both", "run", "credit J"}
        << QStringList{collected, QStringLiteral("701=-29.32 211=43.98 open=3 J=00 V=11"),
                       jansenOwes, jansenAgain, settled};
    QTest::newRow("credit and return in one file")
        << QStringList{"run", "credit and return J", "run", "credit J"}
        << QStringList{collected, jansenOwes, jansenAgain, settled};
    QTest::newRow("return listed before the credit in one file")
        << QStringList{"run", "return J and credit", "run", "credit J"}
        << QStringList{collected, jansenOwes, jansenAgain, settled};
    // AM04 marks Jansen's line as refused before settlement, so the net credit of 14.66 settles
    // only Visser.
    QTest::newRow("batch credited net")
        << QStringList{"run", "net credit, J refused", "run", "credit J"}
        << QStringList{collected, jansenOwes, jansenAgain, settled};
    // A second run while the first is still unpaid must fail, because both months are already
    // collected for both members. The credit then settles the first run as usual.
    QTest::newRow("nothing to collect again while the first run is open")
        << QStringList{"run", "run", "credit both"} << QStringList{collected, QString(), settled};
}

// All steps of a row act on one shared administration, so each expected state depends on every
// step before it.
void TestCollectionReturns::eachStepKeepsIncomeReceivablesAndFlagsTrue()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    Books books;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Result done = books.apply(steps[i]);
        // A step expected to fail is checked without comparing states, and the next step goes on
        // from the same books.
        if (states[i].isEmpty()) {
            QVERIFY2(!done, qPrintable(steps[i]));
            continue;
        }
        QVERIFY2(done, qPrintable(steps[i] + QStringLiteral(": ") + done.error));
        QCOMPARE(books.state(), states[i]);
    }
}

QTEST_MAIN(TestCollectionReturns)
#include "test_collection_returns.moc"
