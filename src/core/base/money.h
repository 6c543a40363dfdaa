#pragma once
// Money as an offer counts it: whole kopecks in an integer, never a binary fraction, so that
// every price, sum and total is exact and each figure is rounded to a kopeck once, where it
// is made. Percentages (a discount, VAT) in hundredths of a per cent, as typed.

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace core {

// An amount of money in kopecks.
using Kopecks = qint64;

// The largest amount an offer states: 999 999 999 999,99 roubles (its words reach the
// milliards).
inline constexpr Kopecks kMaxAmount = 99'999'999'999'999;

// A share in hundredths of a per cent: "20" is 2000, "5,5" is 550.
struct Percent {
    int hundredths = 0;
    friend auto operator<=>(const Percent&, const Percent&) = default;
};
inline constexpr Percent kWholePercent{10000}; // 100 %

// A price as a price list or the user writes it: whole roubles, their groups of three apart by
// blanks (plain or no-break) or not at all, then up to two decimals after a comma or a point
// ("12 345,60", "12345.6", "12 345", "0,5"). None for anything else (a sign, letters, three
// decimals, groups of other lengths) and above kMaxAmount.
std::optional<Kopecks> parseMoney(QStringView text);
// A number as a workbook keeps it ("1234.5599999999999", "1.5E3", "700"), rounded half up to
// a kopeck from its decimal digits. None for a negative number, a text that is not a number,
// or above kMaxAmount.
std::optional<Kopecks> moneyOfStoredNumber(QStringView text);

// "123 456,78": the roubles grouped in threes by `separator`, a comma and two decimals.
QString formatMoney(Kopecks amount, QChar separator = QChar(0x00A0));
// The amount in thousand roubles, exactly, with a decimal comma and without trailing zeros
// ("1234,56789", "15", "0,5").
QString thousandRoubles(Kopecks amount);

// A percentage as typed: a number from 0 to 100 with up to two decimals after a comma or a
// point ("20", "5,5", "0,25"); none for anything else.
std::optional<Percent> parsePercent(QStringView text);
// "20", "5,5", "12,25".
QString formatPercent(Percent percent);

// That share of an amount, rounded half up to a kopeck.
Kopecks shareOf(Kopecks amount, Percent percent);

// The amount in words as a Russian invoice states it: the roubles in words, their number word
// always given ("Одна тысяча", "Один миллион"), then the kopecks in two digits, each with its
// word in the form its number takes: "Сто двадцать три тысячи четыреста пятьдесят шесть рублей
// 78 копеек", "Ноль рублей 00 копеек", "Двадцать один рубль 01 копейка". For 0 to kMaxAmount.
QString amountInWords(Kopecks amount);

} // namespace core
