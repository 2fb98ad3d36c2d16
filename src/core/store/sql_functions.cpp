/*
 * Registers the SQLite functions and the collation that fold text as Qt folds it and show dates,
 * amounts and plain numbers as the grid shows them. Each function takes one argument read as UTF-8
 * bytes. Results go back with SQLITE_TRANSIENT, so SQLite copies the bytes before the QByteArray
 * goes away. ASCII input takes byte-wise shortcuts, and other text goes through QString.
 */
#include "core/store/sql_functions.h"

#include "core/amount_format.h"
#include "core/money/money.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sqlite3.h>

namespace {

void resultText(sqlite3_context* context, const QByteArray& utf8)
{
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultEmptyText(sqlite3_context* context)
{
    // A static empty literal needs no copy.
    sqlite3_result_text(context, "", 0, SQLITE_STATIC);
}

QByteArray argumentText(sqlite3_value* value)
{
    // sqlite3_value_text converts the value to text first, so the byte count is read after it and
    // measures that text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QByteArray(text, sqlite3_value_bytes(value));
}

bool isAscii(const QByteArray& utf8)
{
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Most texts are plain ASCII; folding them without a round trip through QString keeps a
// filter over a large table cheap.
QByteArray foldedText(const QByteArray& utf8)
{
    if (isAscii(utf8))
        return utf8.toLower();
    return QString::fromUtf8(utf8).toCaseFolded().toUtf8();
}

void foldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // NULL stays NULL, so comparisons with it stay unknown; the date, amount and number functions
    // turn NULL into an empty text instead.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    resultText(context, foldedText(argumentText(argv[0])));
}

// Returns true when the value is a number; an empty or NULL value gives an empty text and
// any other text is shown as it is, the way a grid would show it.
bool numericArgument(sqlite3_context* context, sqlite3_value* value, double* number)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        *number = sqlite3_value_double(value);
        return true;
    }
    if (type == SQLITE_NULL)
        resultEmptyText(context);
    else
        resultText(context, argumentText(value));
    return false;
}

void amountFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    double number = 0.0;
    if (numericArgument(context, argv[0], &number))
        resultText(context, AmountFormat::format(number).toUtf8());
}

void centsFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    // Texts, blobs and NULL give NULL rather than zero cents.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        sqlite3_result_int64(context, Money::fromEuros(sqlite3_value_double(argv[0])).cents());
    else
        sqlite3_result_null(context);
}

QString plainNumberText(double number)
{
    // Whole finite numbers below 1e15 print without decimals, so 12.0 gives "12". Others get the
    // shortest fixed-point text with the point replaced, so 2.5 gives "2,5" when the separator is
    // a comma.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<qint64>(number));
    QString text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    text.replace(QChar('.'), AmountFormat::decimalSeparator());
    return text;
}

void numberFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    double number = 0.0;
    if (numericArgument(context, argv[0], &number))
        resultText(context, plainNumberText(number).toUtf8());
}

bool isIsoDate(const QByteArray& text)
{
    // Only the first ten bytes are checked for a yyyy-mm-dd shape; anything after them is dropped
    // by dateFunction.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

void dateFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        resultEmptyText(context);
        return;
    }
    const QByteArray iso = argumentText(argv[0]);
    // A text that is not an ISO date comes back unchanged, as a grid would show it.
    if (!isIsoDate(iso)) {
        resultText(context, iso);
        return;
    }
    // Reorders yyyy-mm-dd into dd-mm-yyyy.
    resultText(context, iso.mid(8, 2) + '-' + iso.mid(5, 2) + '-' + iso.left(4));
}

bool isAscii(const char* text, int size)
{
    for (int i = 0; i < size; ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    return true;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Names are mostly plain ASCII: comparing them byte by byte in lower case gives the order
// Qt's folding gives, without decoding them.
int compareAsciiFolded(const char* a, int sizeA, const char* b, int sizeB)
{
    // Bytes compare lower-cased up to the shorter length; when all of them match, the shorter text
    // sorts first, so "ab" comes before "ABC".
    const int common = std::min(sizeA, sizeB);
    for (int i = 0; i < common; ++i) {
        const int left = std::tolower(static_cast<unsigned char>(a[i]));
        const int right = std::tolower(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    return sign(sizeA - sizeB);
}

int foldOrderCollation(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    const auto* textA = static_cast<const char*>(a);
    const auto* textB = static_cast<const char*>(b);
    // The byte path needs both texts in ASCII; one non-ASCII byte in either sends both through
    // compareFolded.
    if (isAscii(textA, sizeA) && isAscii(textB, sizeB))
        return compareAsciiFolded(textA, sizeA, textB, sizeB);
    return compareFolded(QString::fromUtf8(textA, sizeA), QString::fromUtf8(textB, sizeB));
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

bool registerFunction(sqlite3* db, const char* name, ScalarFunction function, bool deterministic)
{
    int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
    if (deterministic)
        flags |= SQLITE_DETERMINISTIC;
    // With the argument count fixed at 1, SQL calling these names with another count fails to
    // prepare.
    return sqlite3_create_function_v2(db, name, 1, flags, nullptr, function, nullptr, nullptr,
                                      nullptr) == SQLITE_OK;
}

} // namespace

int compareFolded(const QString& a, const QString& b)
{
    // sign() reduces Qt's result to -1, 0 or 1, the same range compareAsciiFolded gives.
    return sign(QString::compare(a, b, Qt::CaseInsensitive));
}

bool registerSqlFunctions(sqlite3* db)
{
    // The collation is registered first; if it fails, no function is registered, and the && chain
    // stops at the first function that fails, leaving the earlier ones in place.
    if (sqlite3_create_collation_v2(db, SqlFunctions::foldOrder, SQLITE_UTF8, nullptr,
                                    foldOrderCollation, nullptr) != SQLITE_OK)
        return false;
    // The amount and number texts follow the separators in force when the statement runs,
    // so SQLite must not treat them as constant.
    return registerFunction(db, SqlFunctions::fold, foldFunction, true) &&
           registerFunction(db, SqlFunctions::date, dateFunction, true) &&
           registerFunction(db, SqlFunctions::cents, centsFunction, true) &&
           registerFunction(db, SqlFunctions::amount, amountFunction, false) &&
           registerFunction(db, SqlFunctions::number, numberFunction, false);
}
