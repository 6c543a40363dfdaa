#!/usr/bin/env python3
"""Amounts in roubles and kopecks in words, as a Russian invoice states them, by python3-num2words.

The reference of tst_money: the roubles in words by num2words (lang "ru", the masculine
cardinal that "рубль" takes), "рубль", "рубля" or "рублей" and "копейка", "копейки" or
"копеек" as its Russian plural rule chooses them for the number, the kopecks in two digits,
the first letter capital. num2words is a Debian package that scripts/setup.sh installs; a
missing one is an error, not a reason to skip.

Usage: amount_words.py KOPECKS [KOPECKS ...]
Prints one line per amount, in the order given.
"""

import sys

from num2words import num2words
from num2words.lang_RU import Num2Word_RU


def words(kopecks):
    roubles, cents = divmod(kopecks, 100)
    plural = Num2Word_RU().pluralize
    text = "%s %s %02d %s" % (num2words(roubles, lang="ru"), plural(roubles, ("рубль", "рубля", "рублей")),
                              cents, plural(cents, ("копейка", "копейки", "копеек")))
    return text[0].upper() + text[1:]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: amount_words.py KOPECKS [KOPECKS ...]")
    for argument in sys.argv[1:]:
        print(words(int(argument)))


if __name__ == "__main__":
    main()
