// Money as an offer counts it, in whole kopecks: prices read as price lists and users write
// them, the totals of an offer (each figure rounded to a kopeck as it is made; the expected
// figures worked out with Python's decimal module, ROUND_HALF_UP, independently of the
// program), the total in words (the table of the literal phrases, and a sweep against
// python3-num2words, tests/core/amount_words.py), percentages, and the numbers of proposals.

#include "core/base/money.h"
#include "core/documents/proposal.h"
#include "core/documents/proposalnumber.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using core::Kopecks;

namespace {
using Lines = QList<core::OfferLine>;
using Totals = std::optional<core::OfferTotals>;
using Amount = std::optional<Kopecks>;

// A price of std::nullopt makes a line on request, which is not the same as a line priced at zero.
core::OfferLine line(int quantity, std::optional<Kopecks> price)
{
    return {quantity, price};
}
} // namespace

// QTest's columns and QFETCH pass their values through Qt's meta-type system, which has to know
// these types. The macro specialises a template of the global namespace, so it stands outside the
// unnamed one.
Q_DECLARE_METATYPE(Lines)
Q_DECLARE_METATYPE(Totals)
Q_DECLARE_METATYPE(Amount)

class TestMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The totals: the lines with a price summed (quantity x price), the discount on that sum,
    // what is left, the VAT on it and the total, each rounded half up to a kopeck where it is
    // made; a line on request adds nothing; a total above 999 999 999 999,99 is refused.
    void totals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<Totals>("totals");
        // The figures go in the order in which they are made. Wrapping them in the optional marks
        // a row that has to succeed; a row ending in an empty Totals{} has to be refused.
        const auto totals = [](Kopecks subtotal, Kopecks discount, Kopecks discounted, Kopecks vat, Kopecks total) {
            return Totals(core::OfferTotals{subtotal, discount, discounted, vat, total});
        };
        // 3 x 10001 is 30003 kopecks; 3,5 % of it is 1050,105, so 1050; 28953 is left; 20 % of
        // that is 5790,6, so 5791; together 34744.
        QTest::newRow("3 x 100,01, discount 3,5 %, VAT 20 %") << Lines{line(3, 10001)} << "3,5"
                                                              << "20" << totals(30003, 1050, 28953, 5791, 34744);
        // Rounded as made: 0,025 is 0,03 and 0,044 is 0,04, so 0,26 (at the end alone, 0,27).
        QTest::newRow("0,25, discount 10 %: each figure rounded as it is made") << Lines{line(1, 25)} << "10"
                                                                                << "20" << totals(25, 3, 22, 4, 26);
        // 2 x 1234560 + 5 x 99999 = 2969115. The line without a price neither fails the offer nor
        // changes the sum.
        QTest::newRow("a line on request adds nothing")
            << Lines{line(2, 1234560), line(1, std::nullopt), line(5, 99999)} << "0"
            << "20" << totals(2969115, 0, 2969115, 593823, 3562938);
        QTest::newRow("no VAT") << Lines{line(1, 12345678)} << "0"
                                << "0" << totals(12345678, 0, 12345678, 0, 12345678);
        // The subtotal is 1049965 + 99 = 1050064. The discount of 128632,84 goes up to 128633,
        // which leaves 921431, and the VAT of 165857,58 goes up to 165858.
        QTest::newRow("7 x 1 499,95 and 3 x 0,33, discount 12,25 %, VAT 18 %")
            << Lines{line(7, 149995), line(3, 33)} << "12,25"
            << "18" << totals(1050064, 128633, 921431, 165858, 1087289);
        // The VAT is taken on what is left after the discount, so a full discount brings it to
        // zero as well.
        QTest::newRow("discount 100 %") << Lines{line(1, 100000000)} << "100"
                                        << "20" << totals(100000000, 100000000, 0, 0, 0);
        // An offer with no priced line still succeeds, with every figure zero; it is not refused.
        QTest::newRow("nothing priced") << Lines{line(4, std::nullopt)} << "5"
                                        << "20" << totals(0, 0, 0, 0, 0);
        // The limit is inclusive: a total equal to kMaxAmount is still accepted.
        QTest::newRow("the largest total") << Lines{line(1, core::kMaxAmount)} << "0"
                                           << "0" << totals(core::kMaxAmount, 0, core::kMaxAmount, 0, core::kMaxAmount);
        // The sum alone is within the limit. Its VAT of 16666666666666,6 rounds up to
        // 16666666666667 and makes the total 100000000000000, one kopeck past the largest, so the
        // check has to cover the total and not just the subtotal.
        QTest::newRow("VAT past the largest total") << Lines{line(1, 83333333333333)} << "0"
                                                    << "20" << Totals{};
        // Here the subtotal is already over the limit, at about 1e18 kopecks, before any VAT is
        // added.
        QTest::newRow("a sum too large") << Lines{line(9999, core::kMaxAmount)} << "0"
                                         << "20" << Totals{};
    }
    // The refusal has one wording, whether the subtotal or only the total with VAT passes the
    // limit.
    void totals()
    {
        QFETCH(Lines, lines);
        QFETCH(QString, discount);
        QFETCH(QString, vat);
        QFETCH(Totals, totals);
        // Both percents are dereferenced unchecked, so a row may hold only texts that parsePercent
        // accepts.
        const core::Result<core::OfferTotals> made = core::offerTotals(lines, *core::parsePercent(discount),
                                                                       *core::parsePercent(vat));
        // A failed QCOMPARE leaves the method at once, so the result is dereferenced below only
        // when it holds totals.
        QCOMPARE(made.ok(), totals.has_value());
        if (totals)
            QCOMPARE(*made, *totals);
        else
            QCOMPARE(made.reason(), QStringLiteral("сумма предложения больше 999 999 999 999,99 руб."));
    }

    // The total in words: kopecks always in two digits, thousands and millions with their number
    // word, every word in the form its number takes.
    void amountInWords_data()
    {
        QTest::addColumn<Kopecks>("amount");
        QTest::addColumn<QString>("words");
        // Zero roubles are written as a word and not left out.
        QTest::newRow("0") << Kopecks(0) << "Ноль рублей 00 копеек";
        QTest::newRow("1") << Kopecks(100) << "Один рубль 00 копеек";
        QTest::newRow("2") << Kopecks(200) << "Два рубля 00 копеек";
        QTest::newRow("5") << Kopecks(500) << "Пять рублей 00 копеек";
        // 11 ends in 1 but takes the plural form, while 21 below takes the singular: the last two
        // digits decide, not the last one alone.
        QTest::newRow("11") << Kopecks(1100) << "Одиннадцать рублей 00 копеек";
        QTest::newRow("21") << Kopecks(2100) << "Двадцать один рубль 00 копеек";
        // The word for a thousand is feminine, hence "Одна" here and "Две" for 2 000; the million
        // and the rouble are masculine.
        QTest::newRow("1 000") << Kopecks(100000) << "Одна тысяча рублей 00 копеек";
        QTest::newRow("1 000 000") << Kopecks(100000000) << "Один миллион рублей 00 копеек";
        // Each group picks its own form: 1 gives "миллион", 234 ends in 4 and gives "тысячи", 567
        // ends in 7 and gives "рублей", 89 gives "копеек".
        QTest::newRow("1 234 567,89") << Kopecks(123456789)
                                      << "Один миллион двести тридцать четыре тысячи пятьсот шестьдесят семь рублей "
                                         "89 копеек";
        QTest::newRow("123 456,78") << Kopecks(12345678)
                                    << "Сто двадцать три тысячи четыреста пятьдесят шесть рублей 78 копеек";
        QTest::newRow("2 000") << Kopecks(200000) << "Две тысячи рублей 00 копеек";
        // A compound number keeps the feminine too: 21 thousand is "двадцать одна", where 21
        // roubles is "двадцать один".
        QTest::newRow("21 000") << Kopecks(2100000) << "Двадцать одна тысяча рублей 00 копеек";
        // 12 and 14 end in 2 and 4 but belong to the teens, so both the thousands and the roubles
        // take the plural form.
        QTest::newRow("5 012 014") << Kopecks(501201400)
                                   << "Пять миллионов двенадцать тысяч четырнадцать рублей 00 копеек";
        // Kopecks stay in digits, yet their word follows the same rule as the others: 01 and 21
        // "копейка", 02 "копейки", 11 "копеек".
        QTest::newRow("0,01") << Kopecks(1) << "Ноль рублей 01 копейка";
        QTest::newRow("0,02") << Kopecks(2) << "Ноль рублей 02 копейки";
        QTest::newRow("0,11") << Kopecks(11) << "Ноль рублей 11 копеек";
        QTest::newRow("0,21") << Kopecks(21) << "Ноль рублей 21 копейка";
        // The upper limit fills all four groups, up to the thousands of millions, and takes the
        // plural in each.
        QTest::newRow("the largest") << core::kMaxAmount
                                     << "Девятьсот девяносто девять миллиардов девятьсот девяносто девять миллионов "
                                        "девятьсот девяносто девять тысяч девятьсот девяносто девять рублей 99 копеек";
    }
    void amountInWords()
    {
        QFETCH(Kopecks, amount);
        QFETCH(QString, words);
        QCOMPARE(core::amountInWords(amount), words);
    }

    // Amounts of every size against python3-num2words.
    void amountInWordsAgreesWithNum2words()
    {
        // Fixed amounts where the word forms change or whole groups are zero; the random ones are
        // added after them.
        QList<Kopecks> amounts{0,      1,       99,      100,       101,       1000,      1100,
                               1400,   2000,    2500,    10000,     100000,    110000,    200000,
                               500000, 1100000, 2200000, 100000000, 200000000, 500000000, 100000000000};
        // The fixed seed gives the same draws in each run, so a failure can be repeated.
        QRandomGenerator random(32);
        // bounded() leaves out its upper end, so the 1 added lets kMaxAmount itself be drawn. The
        // shift by 0 to 39 bits spreads the sizes: unshifted, nearly all draws would be in the
        // thousands of millions of roubles, while 39 bits bring even the largest down to 181
        // kopecks.
        for (int i = 0; i < 400; ++i)
            amounts << static_cast<Kopecks>(random.bounded(quint64(core::kMaxAmount) + 1) >> random.bounded(40));
        // All the amounts go to one run of the script as arguments, in kopecks, instead of
        // starting Python once for each.
        QStringList arguments{QStringLiteral(TESTS_SOURCE_DIR "/core/amount_words.py")};
        for (const Kopecks amount : amounts)
            arguments << QString::number(amount);
        QProcess reference;
        reference.start(QStringLiteral("/usr/bin/python3"), arguments);
        // A Python that cannot be started fails here too, since waitForFinished then returns
        // false. The script's error output becomes the failure message.
        QVERIFY2(reference.waitForFinished(60000) && reference.exitCode() == 0,
                 reference.readAllStandardError().constData());
        // The script has to print one line for each amount, in the order of the arguments, because
        // the answers are matched by position.
        const QStringList expected = QString::fromUtf8(reference.readAllStandardOutput())
                                         .split(u'\n', Qt::SkipEmptyParts);
        // The sizes are compared before the loop, which would otherwise index past the end of a
        // shorter answer.
        QCOMPARE(expected.size(), amounts.size());
        for (qsizetype i = 0; i < amounts.size(); ++i)
            QCOMPARE(core::amountInWords(amounts[i]), expected[i]);
    }

    // A price as a price list or the user writes it.
    void parseMoney_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Amount>("amount");
        QTest::newRow("roubles") << "12345" << Amount(1234500);
        QTest::newRow("comma") << "12345,6" << Amount(1234560);
        QTest::newRow("point") << "12345.67" << Amount(1234567);
        QTest::newRow("blanks between thousands") << "1 234 567,89" << Amount(123456789);
        QTest::newRow("no-break blanks") << QStringLiteral("1\u00a0234\u00a0567,89") << Amount(123456789);
        QTest::newRow("narrow no-break blanks") << QStringLiteral("12\u202f345") << Amount(1234500);
        QTest::newRow("blanks around") << "  700,00 " << Amount(70000);
        QTest::newRow("under a rouble") << "0,5" << Amount(50);
        // More than two decimals are refused here, not rounded; moneyOfStoredNumber is the one
        // that rounds.
        QTest::newRow("three decimals") << "12,345" << Amount{};
        // Once blanks are used, each group after the first needs exactly three digits, the first
        // has one to three, and a single blank parts them. This row and the next two break one of
        // these rules each.
        QTest::newRow("a group of two") << "12 34" << Amount{};
        QTest::newRow("a first group of four") << "1234 567" << Amount{};
        QTest::newRow("two blanks") << "1  234" << Amount{};
        QTest::newRow("comma thousands") << "1,234.56" << Amount{};
        QTest::newRow("a sign") << "-5" << Amount{};
        QTest::newRow("a unit") << "500 руб." << Amount{};
        // No text gives no amount, which is not the same as an amount of zero.
        QTest::newRow("empty") << "" << Amount{};
        // parseNumber accepts a trailing comma, but a price has to have a digit after it.
        QTest::newRow("a point alone") << "5," << Amount{};
        // This is one kopeck more than the largest amount, 999 999 999 999,99.
        QTest::newRow("too large") << "1 000 000 000 000" << Amount{};
    }
    void parseMoney()
    {
        QFETCH(QString, text);
        QFETCH(Amount, amount);
        // The optionals are compared whole, so a refused text cannot pass for a price of zero.
        QCOMPARE(core::parseMoney(text), amount);
    }

    // A number as a workbook keeps it, rounded half up to a kopeck from its digits, never
    // through a binary fraction.
    void storedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Amount>("amount");
        QTest::newRow("whole") << "700" << Amount(70000);
        QTest::newRow("two decimals") << "1234.56" << Amount(123456);
        // In kopecks this is 123455,99999999999, which rounds up to 123456.
        QTest::newRow("a binary neighbour") << "1234.5599999999999" << Amount(123456);
        QTest::newRow("half a kopeck") << "0.005" << Amount(1);
        // 0,49999 of a kopeck goes down to 0. Rounding in two steps, first to 0,005 and then to
        // 0,01, would wrongly give 1.
        QTest::newRow("under half") << "0.0049999" << Amount(0);
        QTest::newRow("an exponent") << "1.5E3" << Amount(150000);
        // The exponent moves the point before the rounding: 12345E-2 is 123,45 roubles, so 12345
        // kopecks.
        QTest::newRow("a negative exponent") << "12345E-2" << Amount(12345);
        // A value too small for a kopeck is a valid zero, not a refusal.
        QTest::newRow("tiny") << "1E-10" << Amount(0);
        QTest::newRow("negative") << "-1" << Amount{};
        QTest::newRow("text") << "abc" << Amount{};
        QTest::newRow("too large") << "1E15" << Amount{};
    }
    void storedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(Amount, amount);
        QCOMPARE(core::moneyOfStoredNumber(text), amount);
    }

    // The writing side: amounts with grouped thousands, amounts in thousands of roubles, and
    // percents.
    void formats()
    {
        // Without a second argument the thousands are parted by no-break blanks, otherwise by the
        // character given.
        QCOMPARE(core::formatMoney(123456789), QStringLiteral("1\u00a0234\u00a0567,89"));
        QCOMPARE(core::formatMoney(5, u' '), QStringLiteral("0,05"));
        QCOMPARE(core::formatMoney(100000000, u' '), QStringLiteral("1 000 000,00"));
        // 123456789 kopecks are 1 234 567,89 roubles, so 1234,56789 thousand: up to five decimals,
        // no grouping, and the zeros at the end dropped, as the next two checks show.
        QCOMPARE(core::thousandRoubles(123456789), QStringLiteral("1234,56789"));
        QCOMPARE(core::thousandRoubles(1500000), QStringLiteral("15"));
        QCOMPARE(core::thousandRoubles(50000), QStringLiteral("0,5"));
        // Each text has to come back unchanged from reading and writing, so no zeros are added or
        // lost.
        for (const char* text : {"0", "20", "5,5", "12,25", "0,05", "100"})
            QCOMPARE(core::formatPercent(*core::parsePercent(QString::fromLatin1(text))), QString::fromLatin1(text));
        // A percent is kept in whole hundredths, so 5.5 is 550; a point is read as well as a
        // comma.
        QCOMPARE(core::parsePercent(u"5.5")->hundredths, 550);
        // The range is 0 to 100 inclusive, with at most two decimals.
        for (const char* text : {"-1", "100,01", "101", "5,555", "", "x"})
            QVERIFY2(!core::parsePercent(QString::fromLatin1(text)), text);
        // 1000 hundredths are 10 %, so 25 kopecks give 2,5 and 24 give 2,4.
        QCOMPARE(core::shareOf(25, {1000}), 3); // 2,5 kopecks: half up
        QCOMPARE(core::shareOf(24, {1000}), 2);
    }

    // The numbers of proposals: 001 the first of a year, then the one after the highest given.
    void proposalNumbers_data()
    {
        QTest::addColumn<QList<int>>("given");
        QTest::addColumn<int>("next");
        QTest::newRow("the first of a year") << QList<int>{} << 1;
        QTest::newRow("after one") << QList<int>{1} << 2;
        QTest::newRow("after three") << QList<int>{1, 2, 3} << 4;
        // The highest number counts, not the last in the list or their count, and the gaps at 1, 3
        // and 4 are not filled.
        QTest::newRow("after the highest, in any order") << QList<int>{5, 2} << 6;
        // The sequence does not stop or start again when it outgrows three digits.
        QTest::newRow("past 999") << QList<int>{999} << 1000;
    }
    void proposalNumbers()
    {
        QFETCH(QList<int>, given);
        QFETCH(int, next);
        QCOMPARE(core::nextProposalSequence(given), next);
    }

    // Writing pads the sequence to at least three digits and never cuts a longer one.
    void proposalNumberTexts()
    {
        QCOMPARE(core::proposalNumberText({2027, 1}), QStringLiteral("2027-001"));
        QCOMPARE(core::proposalNumberText({2027, 42}), QStringLiteral("2027-042"));
        QCOMPARE(core::proposalNumberText({2027, 1234}), QStringLiteral("2027-1234"));
        QCOMPARE(core::parseProposalNumber(u"2027-001"), (core::ProposalNumber{2027, 1}));
        QCOMPARE(core::parseProposalNumber(u"2027-1234"), (core::ProposalNumber{2027, 1234}));
        // "2027-0001" is refused because a fourth digit may not be a padding zero, so a number has
        // only one spelling; a sequence of 000 is refused because the first is 001.
        for (const char* text : {"2027-01", "2027-0001", "27-001", "2027-000", "2027/001", "2027-00a", ""})
            QVERIFY2(!core::parseProposalNumber(QString::fromLatin1(text)), text);
        QCOMPARE(core::proposalTitle(QStringLiteral("2027-001")), QStringLiteral("КП № 2027-001"));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
