#include "textfit.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace spreadsheet {

namespace {

// Advance widths of Liberation Sans Bold (and so of Arial Bold) in thousandths of the em,
// rounded up: U+0020 to U+007E, and U+0410 to U+044F.
constexpr std::array<std::uint16_t, 95> kBasicLatin{
    278, 334, 475, 557, 557, 890, 723, 238, 334, 334, 390, 584, 278, 334, 278, 278, 557, 557, 557,
    557, 557, 557, 557, 557, 557, 557, 334, 334, 584, 584, 584, 611, 976, 723, 723, 723, 723, 667,
    611, 778, 723, 278, 557, 723, 611, 834, 723, 778, 667, 778, 723, 667, 611, 723, 667, 944, 667,
    667, 611, 334, 278, 334, 584, 557, 334, 557, 611, 557, 611, 557, 334, 611, 611, 278, 278, 557,
    278, 890, 611, 611, 611, 611, 390, 557, 334, 611, 557, 778, 557, 557, 500, 390, 280, 390, 584,
};
constexpr std::array<std::uint16_t, 64> kCyrillic{
    723, 719, 723,  567,  713, 667, 904, 627, 719,  719, 611, 702, 834, 723, 778, 719, 667, 723, 611, 623, 854, 667,
    731, 703, 1005, 1020, 870, 980, 719, 712, 1032, 719, 557, 618, 615, 417, 635, 557, 709, 498, 615, 615, 501, 636,
    740, 605, 611,  605,  611, 557, 490, 557, 875,  557, 615, 581, 834, 844, 730, 855, 615, 553, 855, 584,
};
struct Width {
    char16_t ch;
    std::uint16_t width;
};
constexpr Width kOthers[] = {{0x00A0, 278}, {0x00AB, 557}, {0x00B0, 400},  {0x00BB, 557},  {0x0401, 669},
                             {0x0451, 557}, {0x2013, 557}, {0x2014, 1000}, {0x2026, 1000}, {0x2116, 1115}};
// The widest character of the font below U+2500.
constexpr std::uint16_t kWidest = 1334;

// Glyphs drawn at screen sizes are rounded to whole pixels, which widens small bold text by
// up to about a half pixel a character; 8 % covers it at 10 points.
constexpr double kRoundingMargin = 1.08;

double emWidth(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= 0x20 && c < 0x20 + kBasicLatin.size())
        return kBasicLatin[c - 0x20] / 1000.0;
    if (c >= 0x410 && c < 0x410 + kCyrillic.size())
        return kCyrillic[c - 0x410] / 1000.0;
    for (const Width& w : kOthers)
        if (w.ch == c)
            return w.width / 1000.0;
    return kWidest / 1000.0;
}

double pixelsPerEm(double fontPoints)
{
    return fontPoints * 96.0 / 72.0 * kRoundingMargin;
}

} // namespace

double textWidthPixels(QStringView text, double fontPoints)
{
    double ems = 0;
    for (QChar ch : text)
        ems += emWidth(ch);
    return ems * pixelsPerEm(fontPoints);
}

int wrappedLineCount(QStringView text, double roomPixels, double fontPoints)
{
    const double perEm = pixelsPerEm(fontPoints);
    const double space = emWidth(QLatin1Char(' ')) * perEm;
    int lines = 1;
    double used = 0; // of the current line
    const auto newLine = [&] {
        ++lines;
        used = 0;
    };
    bool firstParagraph = true;
    for (QStringView paragraph : text.split(u'\n')) {
        if (!firstParagraph)
            newLine();
        firstParagraph = false;
        bool first = true;
        for (QStringView word : paragraph.split(u' ')) {
            const double width = textWidthPixels(word, fontPoints);
            const double before = first ? 0 : space;
            first = false;
            if (used + before + width <= roomPixels) {
                used += before + width;
                continue;
            }
            if (used > 0)
                newLine();
            if (width <= roomPixels) {
                used = width;
                continue;
            }
            // A word longer than a line: broken where each line is full.
            for (QChar ch : word) {
                const double w = emWidth(ch) * perEm;
                if (used + w > roomPixels && used > 0)
                    newLine();
                used += w;
            }
        }
    }
    return lines;
}

} // namespace spreadsheet
