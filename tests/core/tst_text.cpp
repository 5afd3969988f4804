// The text layer: the Windows-1251 table, the line reader's rules, the file
// number forms and the numeric helpers.

#include "text/Cp1251.h"
#include "text/FileIo.h"
#include "text/Messages.h"
#include "text/Numbers.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <iconv.h>
#include <limits>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using text::TextWriter;

class TestText : public QObject {
    Q_OBJECT
private slots:
    void cp1251MatchesIconv();
    void cp1251RoundTripsEveryByte();
    void cp1251ReportsMissingCharacters();

    void readLines_data();
    void readLines();
    void readNumbers_data();
    void readNumbers();

    void formatReal_data();
    void formatReal();
    void formatRealIgnoresLocale();
    void fileRealsParseLikeTheGeneralParser();
    void writerEndsLinesWithCrLf();

    void roundHalfEven_data();
    void roundHalfEven();
    void roundingOutOfRange_data();
    void roundingOutOfRange();
    void mulDiv_data();
    void mulDiv();
    void strToInt_data();
    void strToInt();
    void formatGeneralFollowsDefaultLocale();

    void openFailureTexts_data();
    void openFailureTexts();
    void replaceKeepsOldFileOnFailure();
    void readAllReportsMissingFile();
    void findCaseInsensitiveFindsOtherLetterCase();
    void streamedReplaceWritesEveryLine();
    void streamedReplaceKeepsOldFileOnFailure();
    void fileBytesMapsOrReads();
    void fileBytesCutWhileHeld_data();
    void fileBytesCutWhileHeld();
    void openEmptiedActsAsTruncation_data();
    void openEmptiedActsAsTruncation();
};

void TestText::cp1251MatchesIconv() {
    // Only bytes 0x80 to 0xFF are compared. Each is converted alone, and the first UTF-16 unit
    // iconv writes must equal the single character decode gives.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    QVERIFY(cd != iconv_t(-1));
    for (int b = 0x80; b <= 0xFF; ++b) {
        if (b == 0x98)
            continue; // unassigned in the code page
        char in = char(b);
        char16_t out[4] = {};
        char *ip = &in;
        char *op = reinterpret_cast<char *>(out);
        // One input byte and an output buffer of four units. iconv moves both pointers and counts,
        // so they are set fresh on each pass.
        size_t il = 1, ol = sizeof out;
        QVERIFY2(iconv(cd, &ip, &il, &op, &ol) != size_t(-1), qPrintable(QString::number(b, 16)));
        const QString mine = cp1251::decode(QByteArray(1, char(b)));
        QCOMPARE(mine.size(), 1);
        QCOMPARE(int(mine.at(0).unicode()), int(out[0]));
    }
    iconv_close(cd);
}

void TestText::cp1251RoundTripsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    bool ok = false;
    // All 256 bytes survive decode then encode with ok left true. 0x98 decodes to U+0098, so even
    // the unassigned byte comes back.
    QCOMPARE(cp1251::encode(cp1251::decode(all), &ok), all);
    QVERIFY(ok);
    QCOMPARE(cp1251::decode(QByteArray("\x98")).at(0).unicode(), char16_t(0x98));
    // lit turns source text into code-page bytes. toUpper converts Latin and Ukrainian letters and
    // leaves the blank alone.
    QCOMPARE(cp1251::lit("ф"), QByteArray("\xF4"));
    QCOMPARE(cp1251::lit("Є"), QByteArray("\xAA"));
    QCOMPARE(cp1251::toUpper(cp1251::lit("abc їєіґф")), cp1251::lit("ABC ЇЄІҐФ"));
}

void TestText::cp1251ReportsMissingCharacters() {
    bool ok = true;
    // A character the code page lacks is written as '?' and clears ok; canEncode lets a path be
    // checked before encoding it.
    QCOMPARE(cp1251::encode(QString::fromUtf8("a日b"), &ok), QByteArray("a?b"));
    QVERIFY(!ok);
    QVERIFY(!cp1251::canEncode(QString::fromUtf8("/home/ß日")));
    QVERIFY(cp1251::canEncode(QString::fromUtf8("/home/Дані")));
}

void TestText::readLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QList<QByteArray>>("lines");
    using L = QList<QByteArray>;
    // The empty-file row shows that a read past the end returns an empty line, so some rows end
    // with more than one "" before atEnd is checked. The rows cover CRLF and LF endings, lone CRs
    // dropped inside a line, 0x1A ending the file, a last line with no ending, and a cap that
    // keeps the first bytes and skips the rest of the line.
    QTest::newRow("crlf") << QByteArray("ab\r\ncd\r\n") << -1 << L{"ab", "cd", "", ""};
    QTest::newRow("lf") << QByteArray("ab\ncd\n") << -1 << L{"ab", "cd", ""};
    QTest::newRow("lone cr dropped") << QByteArray("a\rb\r\nc") << -1 << L{"ab", "c", ""};
    QTest::newRow("1A ends the file")
        << QByteArray("ab\r\ncd\x1A\r\nef\r\n") << -1 << L{"ab", "cd", "", ""};
    QTest::newRow("no line end at last") << QByteArray("ab\r\ncd") << -1 << L{"ab", "cd", ""};
    QTest::newRow("cap keeps first bytes")
        << QByteArray("abcdef\r\nxy\r\n") << 3 << L{"abc", "xy", ""};
    QTest::newRow("empty file") << QByteArray() << -1 << L{"", ""};
    // These rows put line ends and lone CRs at many offsets, in short lines and long ones.
    QTest::newRow("masks a word at a time")
        << QByteArray("00000\r\n10000\r\n\r\n1\n\r\n01\r\n001\nxxxxxxxxxx") << -1
        << L{"00000", "10000", "", "1", "", "01", "001", "xxxxxxxxxx", ""};
    QTest::newRow("lone CR within a word") << QByteArray("a\rb\r\ncdefgh\r\nij\r\r\nklmnopq\n")
                                           << -1 << L{"ab", "cdefgh", "ij", "klmnopq", ""};
    // With cap 3, "0101" keeps "010"; the lone CR in the next line is still dropped, giving "abc".
    QTest::newRow("CR only after the word's LF")
        << QByteArray("0101\nab\rc\r\n") << 3 << L{"010", "abc", ""};
    QTest::newRow("lone CR in a long line")
        << QByteArray("0123456789ab\rcd\r\nxy\r\r\n") << -1 << L{"0123456789abcd", "xy", ""};
    // The cap counts bytes after lone CRs are dropped: "01\r000" keeps all five, and "ab\rcdefgh"
    // keeps "abcde".
    QTest::newRow("lone CR before a cut")
        << QByteArray("01\r000\r\n\r\r\nab\rcdefgh\n") << 5 << L{"01000", "", "abcde", ""};
    QTest::newRow("empty lines") << QByteArray("\r\n\n\r\n") << -1 << L{"", "", "", ""};
}

void TestText::readLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, cap);
    QFETCH(QList<QByteArray>, lines);
    text::TextReader r(bytes);
    for (const QByteArray &expected : lines)
        QCOMPARE(r.readLine(cap), expected);
    QVERIFY(r.atEnd());
}

void TestText::readNumbers_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("real");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QByteArray>("nextLine");
    QTest::addColumn<bool>("ok");
    using V = QList<double>;
    // Integers skip blanks and blank lines and ignore the rest of their line, so after "42 rest"
    // the next line is "next". At the end of input an integer reads 0 without error.
    QTest::newRow("plain ints") << QByteArray("17\r\n-3\r\nx") << false << V{17, -3}
                                << QByteArray("x") << true;
    QTest::newRow("leading blanks and lines") << QByteArray("  \r\n\r\n\t 42 rest\r\nnext") << false
                                              << V{42} << QByteArray("next") << true;
    QTest::newRow("int at end is 0")
        << QByteArray("5\r\n") << false << V{5, 0, 0} << QByteArray() << true;
    QTest::newRow("real form") << QByteArray(
                                      " 1.50000000000000E+0002\r\n 3.72500000000000E+0001\r\n")
                               << true << V{150, 37.25} << QByteArray() << true;
    QTest::newRow("real plain") << QByteArray("2.5\r\n-7\r\n1e2\r\n") << true << V{2.5, -7, 100}
                                << QByteArray() << true;
    // A token that isn't wholly a number fails with value 0. So does an integer with a point, a
    // comma as decimal separator, or a real beyond the double range.
    QTest::newRow("bad int") << QByteArray("12a\r\n") << false << V{0} << QByteArray() << false;
    QTest::newRow("comma is no real")
        << QByteArray("2,5\r\n") << true << V{0} << QByteArray() << false;
    QTest::newRow("int with dot fails")
        << QByteArray("2.0\r\n") << false << V{0} << QByteArray() << false;
    // A real beyond the double range is no number; one too small for it reads 0.
    for (const char *text : {"1E+9999", "-1E+9999", " 1.00000000000000E+9999", "1000e306",
                             "0.000001e315", "1e99999999999999999999"})
        QTest::addRow("real too large: %s", text) << QByteArray(text) + "\r\n"
                                                  << true << V{0} << QByteArray() << false;
    // Underflow is no failure: 1E-9999 and 1000000e-330 both read 0, and reading goes on to "x".
    QTest::newRow("real too small reads 0")
        << QByteArray("1E-9999\r\n1000000e-330\r\nx") << true << V{0, 0} << QByteArray("x") << true;
    // 0.01e310 is 1e308 and fits, though an exponent of 310 alone would not.
    QTest::newRow("largest real") << QByteArray("1.7976931348623157e308\r\n0.01e310\r\n") << true
                                  << V{1.7976931348623157e308, 1e308} << QByteArray() << true;
    // The literal is split in two because a hex escape takes every hex digit after it, and "\x1A8"
    // would be one escape. 0x1A ends input mid-line, so 8 is never read and the second read gives
    // 0.
    QTest::newRow("1A stops numbers") << QByteArray("7\x1A"
                                                    "8\r\n")
                                      << false << V{7, 0} << QByteArray() << true;
}

void TestText::readNumbers() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, real);
    QFETCH(QList<double>, values);
    QFETCH(QByteArray, nextLine);
    QFETCH(bool, ok);
    text::TextReader r(bytes);
    bool allOk = true;
    for (double expected : values) {
        double v = 0;
        bool good;
        // An integer is read into an int32 and widened, so both kinds check against one list of
        // doubles.
        if (real) {
            good = r.readReal(v);
        } else {
            std::int32_t i = 0;
            good = r.readInt(i);
            v = i;
        }
        // One failed read fails the whole row. After a failure the reader's error text is checked;
        // otherwise the next line shows where reading stopped.
        allOk = allOk && good;
        QCOMPARE(v, expected);
    }
    QCOMPARE(allOk, ok);
    if (!ok)
        QCOMPARE(r.error(), QStringLiteral("Invalid numeric input"));
    else
        QCOMPARE(r.readLine(), nextLine);
}

void TestText::formatReal_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    // Fixed width of 23: a blank or minus sign, one digit, a point, fourteen digits, "E", the
    // exponent sign and four exponent digits.
    QTest::newRow("150") << 150.0 << QByteArray(" 1.50000000000000E+0002");
    QTest::newRow("37.25") << 37.25 << QByteArray(" 3.72500000000000E+0001");
    QTest::newRow("0") << 0.0 << QByteArray(" 0.00000000000000E+0000");
    QTest::newRow("negative") << -2.5 << QByteArray("-2.50000000000000E+0000");
    QTest::newRow("small") << 0.015 << QByteArray(" 1.50000000000000E-0002");
    QTest::newRow("third") << 1.0 / 3.0 << QByteArray(" 3.33333333333333E-0001");
    // The fifteenth significant digit is rounded, so the text ends in 7.
    QTest::newRow("two thirds rounds") << 2.0 / 3.0 << QByteArray(" 6.66666666666667E-0001");
    QTest::newRow("quarter") << 0.75 << QByteArray(" 7.50000000000000E-0001");
    QTest::newRow("above the score range") << 150.25 << QByteArray(" 1.50250000000000E+0002");
    QTest::newRow("negative quarter") << -0.25 << QByteArray("-2.50000000000000E-0001");
}

void TestText::formatReal() {
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(num::formatReal(value), text);
    QCOMPARE(num::formatReal(value).size(), 23);
    // QCOMPARE on doubles is fuzzy, so the fifteen-digit text need only parse back close to the
    // value, not to the very same double.
    QCOMPARE(*num::parseRealToken(text.trimmed()), value);
}

void TestText::formatRealIgnoresLocale() {
    // The C library follows the user's locale once a GUI application exists.
    const char *old = setlocale(LC_ALL, nullptr);
    const QByteArray saved(old ? old : "C");
    // The Ukrainian locale uses a decimal comma. If it isn't installed the test is skipped, and a
    // failed setlocale leaves the locale as it was.
    if (!setlocale(LC_ALL, "uk_UA.UTF-8"))
        QSKIP("uk_UA.UTF-8 locale not generated");
    // Formatting, parsing and the writer must all keep a decimal point while the comma locale is
    // active.
    QCOMPARE(num::formatReal(37.25), QByteArray(" 3.72500000000000E+0001"));
    QCOMPARE(*num::parseRealToken("37.25"), 37.25);
    TextWriter w;
    w.real(0.5);
    QCOMPARE(w.bytes(), QByteArray(" 5.00000000000000E-0001\r\n"));
    // Restores the locale saved above, so later tests run under it.
    setlocale(LC_ALL, saved.constData());
}

void TestText::fileRealsParseLikeTheGeneralParser() {
    // Reals in the file form take a short path; it must give the very double
    // the general parser gives, for scores and for any other value.
    QList<double> values;
    // Quarters, thirds and sevenths from -10 to 175: i = -40 gives -40 / 4 = -10 and i = 700 gives
    // 175.
    for (int i = -40; i <= 700; ++i)
        values << i / 4.0 << i / 3.0 << i / 7.0;
    quint64 x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // x >> 11 keeps 53 bits, so dividing by 2^53 gives a fraction in [0, 1). It is then scaled
        // by 2 to a power from -60 to 59 chosen by x % 120.
        const double v = std::ldexp(double(x >> 11) / double(1ULL << 53), int(x % 120) - 60);
        values << v << -v;
    }
    values << 1e-30 << 1e30 << 9.99999999999999e22 << 1e-8;
    for (double v : values) {
        const QByteArray text = num::formatReal(v);
        // The leading blank is dropped. The sign is taken off before from_chars and applied
        // afterwards, so only the digits go through the general parser.
        const QByteArray token = text.front() == ' ' ? text.mid(1) : text;
        double general = 0;
        const char *begin = token.constData() + (token.front() == '-' ? 1 : 0);
        std::from_chars(begin, token.constData() + token.size(), general);
        if (token.front() == '-')
            general = -general;
        const auto parsed = num::parseRealToken(token);
        // Unlike QCOMPARE on doubles, == here demands exactly the same double.
        QVERIFY2(parsed && *parsed == general, token.constData());
    }
}

void TestText::writerEndsLinesWithCrLf() {
    TextWriter w;
    // Each call ends its output with CRLF. field cuts the text to 20 bytes, and empty writes a
    // bare line end.
    w.line("01005");
    w.integer(-3);
    w.field(cp1251::lit("Шевченко-Довгоприщенко"), 20);
    w.empty();
    QCOMPARE(w.bytes(),
             QByteArray("01005\r\n-3\r\n") + cp1251::lit("Шевченко-Довгоприщен") + "\r\n\r\n");
}

void TestText::roundHalfEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    // Ties go to the even neighbour for both signs (0.5 to 0, 2.5 to 2, -3.5 to -4); other values
    // go to the nearest integer.
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("2.51") << 2.51 << qint64(3);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    QTest::newRow("-2.4") << -2.4 << qint64(-2);
    QTest::newRow("375.5") << 375.5 << qint64(376);
}

void TestText::roundHalfEven() {
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(num::roundHalfEven(value), rounded);
    // trunc rounds toward zero, so truncating -value equals negating the truncated value.
    QCOMPARE(num::trunc(-value), -qint64(std::trunc(value)));
}

void TestText::roundingOutOfRange_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("rounded"); // the nearer end of the range, 0 for NaN
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    QTest::newRow("1E300") << 1e300 << false << max;
    QTest::newRow("-1E300") << -1e300 << false << min;
    // 2^63 is one past the largest qint64, so it doesn't fit, while -2^63 is exactly the smallest.
    QTest::newRow("2^63") << 9223372036854775808.0 << false << max;
    QTest::newRow("-2^63") << -9223372036854775808.0 << true << min;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << max;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << qint64(0);
    // 9223372036854774784 is 2^63 - 1024, the largest double below 2^63, and it converts exactly.
    QTest::newRow("below 2^63") << 9223372036854774784.0 << true << qint64(9223372036854774784);
}

void TestText::roundingOutOfRange() {
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QTEST(num::fitsInt64(value), "fits");
    QCOMPARE(num::roundHalfEven(value), rounded);
    // trunc saturates at the same ends and gives 0 for NaN.
    QCOMPARE(num::trunc(value), rounded);
}

void TestText::mulDiv_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    QTest::newRow("font size -11 at 96") << -11 << 72 << 96 << -8;  // -8.25
    QTest::newRow("font size -13 at 96") << -13 << 72 << 96 << -10; // -9.75
    // The result is a × b / c rounded half away from zero. 3 / 2 = 1.5 gives 2 and -1.5 gives -2,
    // also with a negative divisor. A zero divisor gives -1. 2000000000 × 3 = 6000000000 exceeds
    // 32 bits, yet dividing by 4 gives 1500000000. 10 × 96 / 72 = 13.33 gives 13.
    QTest::newRow("half away from zero") << 3 << 1 << 2 << 2;
    QTest::newRow("negative half") << -3 << 1 << 2 << -2;
    QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
    QTest::newRow("zero divisor") << 5 << 5 << 0 << -1;
    QTest::newRow("64-bit product") << 2000000000 << 3 << 4 << 1500000000;
    QTest::newRow("10 pt at 96") << 10 << 96 << 72 << 13;
}

void TestText::mulDiv() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(num::mulDiv(a, b, c), result);
}

void TestText::strToInt_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    // Accepted: decimal text with an optional sign, or hex after "$", "0x" or "0X". A blank, a
    // letter, a point, a lone sign, empty text or a decimal outside the int range gives no value.
    QTest::newRow("decimal") << QByteArray("25") << true << 25;
    QTest::newRow("leading zero") << QByteArray("01") << true << 1;
    QTest::newRow("signs") << QByteArray("-7") << true << -7;
    QTest::newRow("plus") << QByteArray("+5") << true << 5;
    QTest::newRow("dollar hex") << QByteArray("$1F") << true << 31;
    QTest::newRow("0x hex") << QByteArray("0x10") << true << 16;
    QTest::newRow("0X hex") << QByteArray("0X10") << true << 16;
    QTest::newRow("system colour") << QByteArray("-16777201") << true << -16777201;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("blank") << QByteArray(" 5") << false << 0;
    QTest::newRow("letters") << QByteArray("1x") << false << 0;
    QTest::newRow("overflow") << QByteArray("2147483648") << false << 0;
    QTest::newRow("max") << QByteArray("2147483647") << true << 2147483647;
    QTest::newRow("min") << QByteArray("-2147483648") << true << int(-2147483648LL);
    QTest::newRow("sign only") << QByteArray("-") << false << 0;
    QTest::newRow("real") << QByteArray("1.5") << false << 0;
    // Hexadecimal spells a 32-bit pattern; a sign negates it as the old
    // platform did, wrapping: -$80000000 is the most negative integer.
    QTest::newRow("negated hex min") << QByteArray("-$80000000") << true << int(-2147483648LL);
    QTest::newRow("hex min") << QByteArray("$80000000") << true << int(-2147483648LL);
    // The pattern FFFFFFFF is -1 as a 32-bit int, and negating it gives 1.
    QTest::newRow("negated hex -1") << QByteArray("-$FFFFFFFF") << true << 1;
    QTest::newRow("negated hex max") << QByteArray("-0x7FFFFFFF") << true << -2147483647;
}

void TestText::strToInt() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    const auto v = num::strToInt(QByteArrayView(text));
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
    // This check doesn't depend on the row; it fixes the wording of the invalid-integer message.
    QCOMPARE(msg::notValidInteger(QStringLiteral("1x")),
             QStringLiteral("'1x' is not a valid integer value"));
}

void TestText::formatGeneralFollowsDefaultLocale() {
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    // formatGeneral follows the default locale's decimal separator and never groups. average1
    // rounds to one decimal with ties to even and gives 0 for a zero count: 75 / 2 = 37.5 and 1 /
    // 3 = 0.3.
    QCOMPARE(num::formatGeneral(37.25), QStringLiteral("37,25"));
    QCOMPARE(num::formatGeneral(1234567), QStringLiteral("1234567"));
    QCOMPARE(num::formatGeneral(num::average1(75, 2)), QStringLiteral("37,5"));
    QLocale::setDefault(QLocale::c());
    QCOMPARE(num::formatGeneral(150), QStringLiteral("150"));
    QCOMPARE(num::formatGeneral(num::average1(1, 3)), QStringLiteral("0.3"));
    QCOMPARE(num::average1(5, 0), 0.0);
    QCOMPARE(num::average1(0.25, 1), 0.2); // 2.5 rounds to even
}

void TestText::openFailureTexts_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("err");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readText");
    const QString notFound = QStringLiteral("File not found");
    const QString denied = QStringLiteral("File access denied");
    // The one-argument form goes by errno alone: 0, EACCES and EISDIR read as denied, and ENOSPC
    // as disk full. Any other number reads as "I/O error" followed by that number, which is EIO
    // here.
    QTest::newRow("no error number") << true << 0 << denied << denied;
    QTest::newRow("denied") << true << EACCES << denied << denied;
    QTest::newRow("a folder") << true << EISDIR << denied << denied;
    QTest::newRow("disk full") << true << ENOSPC << QStringLiteral("Disk full")
                               << QStringLiteral("Disk full");
    QTest::newRow("other") << true << EIO << QStringLiteral("I/O error 5")
                           << QStringLiteral("I/O error 5");
    QTest::newRow("missing") << false << ENOENT << notFound << notFound;
    // A missing file reads as not found whatever the open left behind; a file
    // to write only says what the error number says.
    QTest::newRow("missing, denied") << false << EACCES << denied << notFound;
    QTest::newRow("missing, no error number") << false << 0 << denied << notFound;
}

void TestText::openFailureTexts() {
    QFETCH(bool, exists);
    QFETCH(int, err);
    QFETCH(QString, text);
    QFETCH(QString, readText);
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("a.dat"));
    // The file is created only in rows that say it exists, so the path form can tell a missing
    // file apart.
    if (exists)
        QVERIFY(writeFile(path, "x"));
    QCOMPARE(msg::openFailed(err), text);
    QCOMPARE(msg::openFailed(path, err), readText);
}

void TestText::replaceKeepsOldFileOnFailure() {
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("a.dat"));
    // replace writes the whole content; the second call replaces the first.
    QVERIFY(fileio::replace(path, "old\r\n").ok());
    QVERIFY(fileio::replace(path, "new\r\n").ok());
    QCOMPARE(*fileio::readAll(path), QByteArray("new\r\n"));
    {
        // While WriteFault is in scope the write fails as a full disk, and the earlier content
        // stays.
        WriteFault fault;
        const text::Status s = fileio::replace(path, "broken past the limit\r\n");
        QVERIFY(!s.ok());
        QCOMPARE(s.error(), QStringLiteral("Disk full"));
    }
    QCOMPARE(*fileio::readAll(path), QByteArray("new\r\n"));
    // A path whose folder is missing cannot be written either; nothing appears.
    const text::Status s =
        fileio::replace(fileio::join(dir.path(), QStringLiteral("no/such/a.dat")), "x");
    QVERIFY(!s.ok());
    QCOMPARE(s.error(), QStringLiteral("File not found"));
    QCOMPARE(*fileio::readAll(path), QByteArray("new\r\n"));
    // After both failures nothing but a.dat is in the folder, so no partial file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("a.dat")});
}

void TestText::readAllReportsMissingFile() {
    QTemporaryDir dir;
    QString error;
    // readAll gives no value for a missing file and sets the error text; a folder path also gives
    // no value.
    QVERIFY(!fileio::readAll(fileio::join(dir.path(), QStringLiteral("none.dat")), &error));
    QCOMPARE(error, QStringLiteral("File not found"));
    QVERIFY(!fileio::readAll(dir.path(), &error));
}

void TestText::findCaseInsensitiveFindsOtherLetterCase() {
    QTemporaryDir dir;
    for (const char *n : {"01005.DAT", "01001.dat", "notes.txt", "x.Dat"})
        QVERIFY(fileio::replace(fileio::join(dir.path(), QString::fromLatin1(n)), "").ok());
    // A name that matches in another letter case is returned as spelled on disk; with no match,
    // the given name comes back unchanged.
    QCOMPARE(fileio::findCaseInsensitive(dir.path(), QStringLiteral("01005.dat")),
             QStringLiteral("01005.DAT"));
    QCOMPARE(fileio::findCaseInsensitive(dir.path(), QStringLiteral("09009.dat")),
             QStringLiteral("09009.dat"));
}

void TestText::streamedReplaceWritesEveryLine() {
    // More than one block of the streaming writer, compared with the same
    // lines collected in memory.
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    TextWriter expected;
    // Each pass writes an integer line and a real line. 60000 passes come to more than 1 MiB, as
    // the check below confirms.
    auto produce = [](TextWriter &out) {
        for (int i = 0; i < 60000; ++i) {
            out.line(QByteArray::number(i));
            out.real(i / 4.0);
        }
    };
    produce(expected);
    QVERIFY(expected.bytes().size() > 1024 * 1024);
    // The bytes replaceWith puts on disk must equal those the same producer collects in memory.
    QVERIFY(fileio::replaceWith(path, produce).ok());
    QCOMPARE(*fileio::readAll(path), expected.bytes());
}

void TestText::streamedReplaceKeepsOldFileOnFailure() {
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("great2.dat"));
    QVERIFY(fileio::replace(path, "old\r\n").ok());
    {
        // With the WriteFault built from a 64 KiB argument in place, the producer offers 100000
        // lines of 12 bytes, 1.2 MB, and the replace fails as disk full.
        WriteFault fault(64 * 1024);
        const text::Status s = fileio::replaceWith(path, [](TextWriter &out) {
            for (int i = 0; i < 100000; ++i)
                out.line("0123456789");
        });
        QVERIFY(!s.ok());
        QCOMPARE(s.error(), QStringLiteral("Disk full"));
    }
    // The old content is kept, and no other file is left in the folder.
    QCOMPARE(*fileio::readAll(path), QByteArray("old\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("great2.dat")});
}

void TestText::fileBytesMapsOrReads() {
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("great.dat"));
    QVERIFY(fileio::replace(path, "01005\r\n1\r\n").ok());
    QString error;
    // open gives a holder whose bytes() are the file's contents, and a file emptied by replace
    // still opens, with no bytes. A missing file fails with "File not found", and a folder fails
    // too.
    auto file = fileio::FileBytes::open(path, &error);
    QVERIFY(file);
    QCOMPARE(file->bytes(), QByteArray("01005\r\n1\r\n"));
    QVERIFY(fileio::replace(path, "").ok());
    file = fileio::FileBytes::open(path, &error);
    QVERIFY(file);
    QVERIFY(file->bytes().isEmpty());
    QVERIFY(!fileio::FileBytes::open(fileio::join(dir.path(), QStringLiteral("none.dat")), &error));
    QCOMPARE(error, QStringLiteral("File not found"));
    QVERIFY(!fileio::FileBytes::open(dir.path(), &error));
}

void TestText::fileBytesCutWhileHeld_data() {
    // Bytes the file keeps (-1: not cut), whether its memory was given back
    // before the cut, and from another thread: reading it all must not raise
    // a signal, and must tell where the file's own bytes end.
    QTest::addColumn<qsizetype>("cutTo");
    QTest::addColumn<bool>("released");
    QTest::addColumn<bool>("onThread");
    // Page size sets the cut points: inside the first page, at its end, and five bytes into the
    // fourth page.
    const qsizetype page = sysconf(_SC_PAGESIZE);
    QTest::newRow("not cut") << qsizetype(-1) << false << false;
    QTest::newRow("to nothing") << qsizetype(0) << false << false;
    QTest::newRow("inside the first page") << qsizetype(100) << false << false;
    QTest::newRow("at a page's end") << page << false << false;
    QTest::newRow("inside a later page") << 3 * page + 5 << false << false;
    QTest::newRow("inside a later page, memory given back") << 3 * page + 5 << true << false;
    QTest::newRow("to nothing, read on a thread") << qsizetype(0) << false << true;
}

void TestText::fileBytesCutWhileHeld() {
    QFETCH(qsizetype, cutTo);
    QFETCH(bool, released);
    QFETCH(bool, onThread);
    QTemporaryDir dir;
    const QString path = fileio::join(dir.path(), QStringLiteral("great.dat"));
    QByteArray text;
    // Lines are added until the text passes five pages plus seven bytes, so it ends partway
    // through a sixth page and holds no zero byte.
    for (int i = 0; text.size() < 5 * sysconf(_SC_PAGESIZE) + 7; ++i)
        text += "01005\r\n" + QByteArray::number(i) + "\r\n";
    QVERIFY(writeFile(path, text));
    // A file held beside it, not cut, stays whole.
    const QString otherPath = fileio::join(dir.path(), QStringLiteral("great1.dat"));
    QVERIFY(writeFile(otherPath, text));
    // Both files are held before any cut; only path is resized.
    auto other = fileio::FileBytes::open(otherPath);
    auto file = fileio::FileBytes::open(path);
    QVERIFY(file && other);
    // In the memory-given-back row, release runs over the whole range before the cut.
    if (released)
        file->release(text.size());
    // QFile::resize shortens the file while the holder still has it open.
    if (cutTo >= 0)
        QVERIFY(QFile::resize(path, cutTo));
    QByteArray read;
    // Copying touches every byte of the held range, including those past the cut.
    const auto readAll = [&] {
        read = QByteArray(file->bytes().constData(), file->bytes().size());
    };
    if (onThread)
        std::thread(readAll).join();
    else
        readAll();
    // kept is the number of bytes still in the file after the cut, or its whole size when not cut.
    const qsizetype kept = cutTo < 0 ? text.size() : cutTo;
    QCOMPARE(file->intactSize(), kept);
    QCOMPARE(file->intact(), cutTo < 0);
    // The held size stays that of the original text whatever the cut.
    QCOMPARE(read.size(), text.size());
    QVERIFY(read.first(kept) == text.first(kept));
    // The text holds no zero byte, so this count matches only when every byte past the cut reads
    // as zero.
    QCOMPARE(read.sliced(kept).count('\0'), text.size() - kept); // lost bytes read as 0
    // Read again, after the memory is given back: the same.
    file->release(text.size());
    // After release, the bytes read again give the same kept prefix and the same intactSize.
    QVERIFY(QByteArrayView(file->bytes()).first(kept) == text.first(kept));
    QCOMPARE(file->intactSize(), kept);
    // The other file, never cut, reads whole and stays intact.
    QVERIFY(other->bytes() == text);
    QVERIFY(other->intact());
    // cutError is the text reported for a file cut while held.
    QCOMPARE(fileio::FileBytes::cutError(), QStringLiteral("I/O error 5"));
}

void TestText::openEmptiedActsAsTruncation_data() {
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"file", "missing", "symbolic link", "hard link", "folder",
                             "missing folder", "read-only file", "read-only folder"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// great.dat is made anew rather than truncated where that frees its old blocks
// later; what the user sees must be what opening it with truncation gives: the
// same errors, the same permissions, the same files under every name.
void TestText::openEmptiedActsAsTruncation() {
    QFETCH(QString, kind);
    // setUp makes great.dat as the given kind. The options are a folder of that name, a relative
    // symbolic link to other.dat, a second hard link to other.dat, or a file with mode 0640 (0400
    // when read-only). The read-only folder keeps only read and search rights. For the missing
    // folder the returned path lies under "no", which doesn't exist.
    const auto setUp = [&](const QString &folder) {
        const QString path = fileio::join(folder, QStringLiteral("great.dat"));
        const QString other = fileio::join(folder, QStringLiteral("other.dat"));
        if (kind == QLatin1String("folder"))
            QDir(folder).mkdir(QStringLiteral("great.dat"));
        else if (kind == QLatin1String("symbolic link")) {
            writeFile(other, "old text");
            QFile::link(QStringLiteral("other.dat"), path);
        } else if (kind == QLatin1String("hard link")) {
            writeFile(other, "old text");
            ::link(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
        } else if (kind != QLatin1String("missing") && kind != QLatin1String("missing folder")) {
            writeFile(path, "old text");
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup);
            if (kind == QLatin1String("read-only file"))
                QFile::setPermissions(path, QFileDevice::ReadOwner);
        }
        if (kind == QLatin1String("read-only folder"))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return kind == QLatin1String("missing folder") ? fileio::join(folder, "no/great.dat")
                                                       : path;
    };
    // What each way leaves: whether it opened, the error text, and each name's
    // type, permissions, link count and bytes after one line is written.
    const auto outcome = [&](const QString &folder, bool emptied) {
        const QString path = setUp(folder);
        QFile file(path);
        fileio::OldContents old;
        // errno is cleared so that an error text never comes from an earlier call.
        errno = 0;
        const bool opened = emptied ? fileio::openEmptied(file, &old)
                                    : file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The first entry is "opened" or the error text for errno, so both ways must fail with the
        // same message.
        QStringList seen{opened ? QStringLiteral("opened") : msg::openFailed(errno)};
        if (opened)
            file.write("new\r\n");
        file.close();
        // old.free() runs after close, on both paths, before the folder is listed.
        old.free();
        // Owner rights come back before listing, so every name can be read and the temporary
        // folder can be removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        // System includes entries such as a dangling link, and names are sorted for a stable
        // order.
        for (const QString &name : QDir(folder).entryList(
                 QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString at = fileio::join(folder, name);
            // lstat describes the name itself, so a symbolic link reports its own type and link
            // count rather than its target's.
            struct stat st {};
            ::lstat(QFile::encodeName(at).constData(), &st);
            QFile read(at);
            if (QFileInfo(at).isFile())
                read.open(QIODevice::ReadOnly);
            // Each line holds the name, the mode in octal, the link count, "link" or "-", and the
            // content, or "?" when the name is not a regular file.
            seen << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(name)
                        .arg(st.st_mode, 0, 8)
                        .arg(st.st_nlink)
                        .arg(QFileInfo(at).isSymLink() ? "link" : "-")
                        .arg(QString::fromLatin1(read.isOpen() ? read.readAll() : "?"));
        }
        return seen;
    };
    QTemporaryDir truncated;
    QTemporaryDir emptied;
    // The same setup runs in two folders, one opened by truncation and one by openEmptied, and the
    // two lists must match entry for entry.
    const QStringList expected = outcome(truncated.path(), false);
    QCOMPARE(outcome(emptied.path(), true), expected);
    // For a plain file the result is "opened" and one name. Its mode 100640 is a regular file with
    // rights 0640, and it has one link, is no symbolic link, and holds the new line.
    if (kind == QLatin1String("file"))
        QCOMPARE(expected, (QStringList{QStringLiteral("opened"),
                                        QStringLiteral("great.dat 100640 1 - new\r\n")}));
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
