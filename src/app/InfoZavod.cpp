/*
 * Builds the factory information window: a photo, a slogan broken over three labels, a text to
 * read and a close button. The constructor fills everything in first and only then fixes the
 * window's size, because that size comes from the layout's hint. The photo is loaded again when
 * the screen's pixel ratio may have changed. Breaking the slogan depends only on its text and the
 * number of lines asked for.
 */
#include "InfoZavod.h"
#include "ui_InfoZavod.h"

#include "clientarea.h"
#include "keyboard.h"
#include "pictures.h"

#include "core/maker/makertexts.h"
#include "core/maker/pictures.h"

#include <QPixmap>
#include <QStyle>

#include <limits>
#include <vector>

namespace {
constexpr int kSloganPixelSize = 21;
} // namespace

TInfoForm::TInfoForm() : ui(std::make_unique<Ui::TInfoForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Информация о заводе"));
    app::applyWindowFont(this);

    showPhoto();

    QFont sloganFont = font();
    sloganFont.setPixelSize(kSloganPixelSize);
    const QStringList lines = splitSlogan(core::makerText(QStringLiteral("slogan")));
    QLabel* labels[] = {ui->Label1, ui->Label2, ui->Label3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setFont(sloganFont);
        labels[i]->setFixedWidth(ui->Image1->width());
        // A slogan of fewer than three words gives fewer than three lines, and the labels left
        // over are emptied.
        labels[i]->setText(i < lines.size() ? lines[i] : QString());
    }

    ui->Memo1->setPlainText(core::makerText(QStringLiteral("factory")));
    // Without the editable flag the text can be selected and copied but not changed.
    ui->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TInfoForm::BitBtn1Click);

    // The window sizes itself to its controls: a fixed dialog border, only the close box.
    layout()->activate();
    app::setUpClientArea(this, layout()->sizeHint(), app::Border::Fixed);
    app::setUpKeyboard(this);
}

TInfoForm::~TInfoForm() = default;

// Tries every break between words, building k lines from the best k-1 lines. Words of 3, 5, 4 and
// 6 letters on two lines can split as 3/17, 9/11 or 14/6; 9/11 wins, its longest line being the
// shortest.
QStringList TInfoForm::splitSlogan(const QString& slogan, int lines)
{
    // A dash never begins a line: it stays with the word before it.
    QStringList words;
    for (const QString& word : slogan.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool dash = word == QStringLiteral("\u2014") || word == QStringLiteral("\u2013");
        if (dash && !words.isEmpty())
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
    }
    const int n = int(words.size());
    if (n == 0 || lines <= 0)
        return {};
    // Each line takes at least one word, so more lines than words could never be filled.
    lines = std::min(lines, n);

    // width[i][j]: length of the line made of words i..j-1
    auto width = [&](int from, int to) {
        int w = to - from - 1;
        for (int k = from; k < to; ++k)
            w += int(words[k].size());
        return w;
    };
    // best[k][j]: the smallest possible longest line when words 0..j-1 fill k lines;
    // ties go to the smaller sum of squares, which evens out the remaining lines.
    struct Cost {
        int longest = std::numeric_limits<int>::max();
        long long squares = std::numeric_limits<long long>::max();
        int from = 0;
        bool better(int l, long long s) const { return l < longest || (l == longest && s < squares); }
    };
    std::vector<std::vector<Cost>> best(lines + 1, std::vector<Cost>(n + 1));
    best[0][0] = Cost{0, 0, 0};
    for (int k = 1; k <= lines; ++k) {
        for (int j = k; j <= n; ++j) {
            for (int i = k - 1; i < j; ++i) {
                const Cost& prev = best[k - 1][i];
                // An unreached cell holds the maximum values, and adding to its squares would
                // overflow.
                if (prev.longest == std::numeric_limits<int>::max())
                    continue;
                const int w = width(i, j);
                const int l = std::max(prev.longest, w);
                const long long s = prev.squares + (long long)w * w;
                if (best[k][j].better(l, s))
                    best[k][j] = Cost{l, s, i};
            }
        }
    }
    QStringList result;
    // Walks back from the last line: each cell's from is where its line starts and the line before
    // it ends, hence the prepend.
    for (int k = lines, j = n; k > 0; --k) {
        const int i = best[k][j].from;
        result.prepend(words.mid(i, j - i).join(QLatin1Char(' ')));
        j = i;
    }
    return result;
}

void TInfoForm::showPhoto()
{
    app::showPicture(ui->Image1, core::picturePath(QStringLiteral("factory")));
}

bool TInfoForm::event(QEvent* event)
{
    if (app::devicePixelRatioMayHaveChanged(event))
        showPhoto(); // sharp again on the new screen
    // The event still goes on to the base class after the photo is reloaded.
    return QWidget::event(event);
}

void TInfoForm::BitBtn1Click()
{
    close();
}
