// The factory information window and the contacts window as the user meets them: opened
// through the main window's hidden items, closed every way, read-only texts that keep
// their content and scroll position between openings.

#include "testsupport.h"

#include "app/InfoZavod.h"
#include "app/Kontakts.h"
#include "app/Main.h"
#include "core/maker/makertexts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using testsupport::MessageRecorder;

// Drives the factory information window and the contacts window of a running program and checks
// what a user can see and do in them. Qt Test pairs a slot with the `_data` slot of the same name
// and runs it once per row, with init() before and cleanup() after, so rows share no window state.
// A typical test opens a window with open(), finds child widgets by object name, acts on them and
// compares texts, geometry or flags. Expected texts come from core::makerText(), so the tests tie
// what is displayed to that source as well as to rules about its structure.
class TestInfoWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void closing_data();
    void closing();
    void memosAreReadOnly_data();
    void memosAreReadOnly();
    void memosCanBeCopied_data();
    void memosCanBeCopied();
    void reopeningKeepsContentAndScroll_data();
    void reopeningKeepsContentAndScroll();

    void factoryWindowLayout();
    void factoryDescriptionFitsWithoutScrolling();
    void sloganUnderThePicture();
    void splitSlogan_data();
    void splitSlogan();

    void contactsResizeKeepsMemoSizes_data();
    void contactsResizeKeepsMemoSizes();
    void contactGroups();
    void representationBlocks();

private:
    QWidget* window(const QString& name) const;
    QWidget* open(const QString& command);
    // Holds the program under test. The two raw pointers below are borrowed from it and are valid
    // only between init() and cleanup().
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    app::Program* program = nullptr;
    TMainForm* main = nullptr;
};

void TestInfoWindows::init()
{
    // A new program for each test function and data row, so a scroll position, selection or
    // disabled main window left by one row can't affect the next.
    fixture = std::make_unique<testsupport::ProgramFixture>();
    program = fixture->program.get();
    main = fixture->main();
    // When a check fails in init(), Qt Test doesn't run the test function, so no test works with a
    // main window that never appeared.
    QVERIFY(QTest::qWaitForWindowExposed(main));
}

void TestInfoWindows::cleanup()
{
    // After this, `program` and `main` point at nothing usable until the next init() sets them
    // again.
    fixture.reset();
}

// Looks a window up by object name without opening it, which lets a test inspect it while it is
// hidden. A name other than the two known ones gives null.
QWidget* TestInfoWindows::window(const QString& name) const
{
    if (name == QLatin1String("InfoForm"))
        return program->windows->factoryInfo();
    if (name == QLatin1String("Kontakt"))
        return program->windows->contacts();
    return nullptr;
}

// Opens a window through the main window's (hidden) menu item.
QWidget* TestInfoWindows::open(const QString& command)
{
    QWidget* w = fixture->open(command);
    // Reports failure as null because QVERIFY expands to a plain `return;` and can't be used in a
    // function that returns a value. Callers therefore check the result before using it.
    if (!w || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    return w;
}

void TestInfoWindows::opening_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("N5 factory information") << "N5"
                                            << "InfoForm"
                                            << "Информация о заводе";
    QTest::newRow("N10 contacts") << "N10"
                                  << "Kontakt"
                                  << "Контакты";
}

void TestInfoWindows::opening()
{
    QFETCH(QString, command);
    QFETCH(QString, windowName);
    QFETCH(QString, caption);

    auto* item = main->findChild<QAction*>(command);
    QVERIFY(item);
    QVERIFY(!item->isVisible());
    // Fetched before the command is sent: the window has to exist already, hidden, and the
    // comparison below then proves that the command shows this very object and doesn't build a
    // second one.
    QWidget* target = window(windowName);
    QVERIFY(!target->isVisible());

    QWidget* opened = open(command);
    QCOMPARE(opened, target);
    QVERIFY(target->isVisible());
    // The window isn't modal in Qt's sense. The main window is blocked by being disabled instead,
    // so it must be enabled again on every way of closing, which closing() checks.
    QVERIFY(!target->isModal());
    QVERIFY(!main->isEnabled());
    QCOMPARE(target->objectName(), windowName);
    QCOMPARE(target->windowTitle(), caption);
    QVERIFY(fixture->messages.texts.isEmpty());

    // Centred on the main window.
    const QPoint delta = target->frameGeometry().center() - main->frameGeometry().center();
    // The two offsets are added as absolute values, which leaves room for rounding when sizes are
    // halved: an offset of (1,1) gives 2 and passes, (2,1) gives 3 and fails.
    QVERIFY2(delta.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(delta.x()).arg(delta.y())));
}

void TestInfoWindows::closing_data()
{
    QTest::addColumn<QString>("command");
    // True presses the window's own button, false closes the window itself. The contacts window
    // has a row for the second way only.
    QTest::addColumn<bool>("byButton");
    QTest::newRow("factory window, BitBtn1") << "N5" << true;
    QTest::newRow("factory window, close box") << "N5" << false;
    QTest::newRow("contacts window, close box") << "N10" << false;
}

void TestInfoWindows::closing()
{
    QFETCH(QString, command);
    QFETCH(bool, byButton);

    // The second round shows that closing leaves both windows in a state from which the same
    // command works again.
    for (int round = 0; round < 2; ++round) {
        QWidget* w = open(command);
        QVERIFY(w);
        QVERIFY(!main->isEnabled());
        if (byButton) {
            auto* button = w->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            // QWidget::close() sends the close event that a window's close box also leads to, and
            // returns true only if the widget accepted it.
            QVERIFY(w->close());
        }
        QVERIFY(!w->isVisible());
        QVERIFY(main->isEnabled());
        QVERIFY(main->isVisible());
    }
    // The window is only hidden: the program still has it.
    QVERIFY(window(command == QLatin1String("N5") ? QStringLiteral("InfoForm") : QStringLiteral("Kontakt")));
}

namespace {
// One value for each kind of edit that a writable text area would carry out; memosAreReadOnly()
// turns it into key presses.
enum class Edit { Type, Backspace, Delete, Cut, Paste, Return };
}
// Lets Edit be stored in a QVariant, which addColumn<Edit>() and QFETCH rely on. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace has
// closed.
Q_DECLARE_METATYPE(Edit)

void TestInfoWindows::memosAreReadOnly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<Edit>("edit");
    const struct {
        const char* command;
        const char* memo;
    } memos[] = {{"N5", "Memo1"}, {"N10", "Memo1"}, {"N10", "Memo2"}};
    const struct {
        const char* name;
        Edit edit;
    } edits[] = {{"typing", Edit::Type}, {"backspace", Edit::Backspace}, {"delete", Edit::Delete},
                 {"cut", Edit::Cut},     {"paste", Edit::Paste},         {"return", Edit::Return}};
    // Crosses 3 memos with 6 edits into 18 rows, named like "N10 Memo2 paste". The command is part
    // of the name because both windows have a Memo1.
    for (const auto& m : memos)
        for (const auto& e : edits)
            QTest::addRow("%s %s %s", m.command, m.memo, e.name) << m.command << m.memo << e.edit;
}

void TestInfoWindows::memosAreReadOnly()
{
    QFETCH(QString, command);
    QFETCH(QString, memo);
    QFETCH(Edit, edit);

    QWidget* w = open(command);
    QVERIFY(w);
    auto* area = w->findChild<QPlainTextEdit*>(memo);
    QVERIFY(area);
    // Must not be empty, or backspace, delete and cut would have nothing to remove and the final
    // comparison would prove nothing.
    const QString before = area->toPlainText();
    QVERIFY(!before.isEmpty());

    // Gives the paste row something to insert; with an empty clipboard the text would stay the
    // same even in a writable area.
    QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));
    area->setFocus();
    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_End, Qt::ShiftModifier); // select the first line
    switch (edit) {
    case Edit::Type: {
        QTest::keyClicks(area, QStringLiteral("abc 12"));
        // keyClicks() reduces each character to Latin-1, which has no Cyrillic, so this letter is
        // sent as a hand-made event that carries it as text. sendEvent() delivers it at once and
        // doesn't take ownership, so an event on the stack is enough.
        QKeyEvent cyrillic(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ж"));
        QCoreApplication::sendEvent(area, &cyrillic);
        break;
    }
    case Edit::Backspace:
        QTest::keyClick(area, Qt::Key_Backspace);
        break;
    case Edit::Delete:
        QTest::keyClick(area, Qt::Key_Delete);
        break;
    case Edit::Cut:
        QTest::keyClick(area, Qt::Key_X, Qt::ControlModifier);
        break;
    case Edit::Paste:
        QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
        break;
    case Edit::Return:
        QTest::keyClick(area, Qt::Key_Return);
        break;
    }
    QCOMPARE(area->toPlainText(), before);
    QVERIFY(area->isReadOnly());
    QVERIFY(w->isVisible()); // no key closes the window
}

void TestInfoWindows::memosCanBeCopied_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memo");
    QTest::newRow("factory description") << "N5"
                                         << "Memo1";
    QTest::newRow("departments") << "N10"
                                 << "Memo1";
    QTest::newRow("representations") << "N10"
                                     << "Memo2";
}

void TestInfoWindows::memosCanBeCopied()
{
    QFETCH(QString, command);
    QFETCH(QString, memo);

    QWidget* w = open(command);
    QVERIFY(w);
    auto* area = w->findChild<QPlainTextEdit*>(memo);
    QVERIFY(area);
    // A known marker that differs from the memo's text, so a copy that did nothing can be told
    // from one that worked.
    QGuiApplication::clipboard()->setText(QStringLiteral("прежнее"));
    area->setFocus();
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // Skips only if all three hold: the marker is still there, text was selected, and the platform
    // is "offscreen". Without a selection, or on another platform, the unchanged clipboard goes on
    // to the comparison and fails the test.
    if (QGuiApplication::clipboard()->text() == QLatin1String("прежнее") && area->textCursor().hasSelection()
        && QGuiApplication::platformName() == QLatin1String("offscreen"))
        QSKIP("the clipboard does not take text on this platform");
    QCOMPARE(QGuiApplication::clipboard()->text(), area->toPlainText());
}

void TestInfoWindows::reopeningKeepsContentAndScroll_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memo");
    // Set for the one text that has to be longer than its area. For the other rows the scroll
    // range may be zero, and the position check then merely compares 0 with 0.
    QTest::addColumn<bool>("mustScroll");
    QTest::newRow("factory description") << "N5"
                                         << "Memo1" << false;
    QTest::newRow("departments") << "N10"
                                 << "Memo1" << true;
    QTest::newRow("representations") << "N10"
                                     << "Memo2" << false;
}

void TestInfoWindows::reopeningKeepsContentAndScroll()
{
    QFETCH(QString, command);
    QFETCH(QString, memo);
    QFETCH(bool, mustScroll);

    QWidget* w = open(command);
    QVERIFY(w);
    auto* area = w->findChild<QPlainTextEdit*>(memo);
    QVERIFY(area);
    QScrollBar* bar = area->verticalScrollBar();
    if (mustScroll)
        QVERIFY2(bar->maximum() > 0, "the text is expected to be longer than the area");
    // About the middle of the range, rounded up so that it is zero only when nothing can scroll: a
    // maximum of 15 gives 8, 1 gives 1, 0 gives 0.
    const int position = (bar->maximum() + 1) / 2;
    bar->setValue(position);
    const QString text = area->toPlainText();
    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Right, Qt::ShiftModifier);
    // Set a second time because the key presses above may have scrolled the view towards the start
    // of the text.
    bar->setValue(position);
    const QString selected = area->textCursor().selectedText();

    QVERIFY(w->close());
    QVERIFY(main->isEnabled());
    QWidget* again = open(command);
    // The same object must come back. `area` and `bar` were found before the window was closed and
    // are used again below, which is valid only if the window wasn't rebuilt.
    QCOMPARE(again, w);
    QCOMPARE(area->toPlainText(), text);
    QCOMPARE(bar->value(), position);
    QCOMPARE(area->textCursor().selectedText(), selected);
}

void TestInfoWindows::factoryWindowLayout()
{
    QWidget* w = open(QStringLiteral("N5"));
    QVERIFY(w);
    // Fixed border, no minimise or maximise box; at least the design's client area.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w->width() >= 937);
    // A lower bound, not an exact size: the button further down must be at least as high as its
    // size hint, which depends on font and style.
    QVERIFY(w->height() >= 441);

    auto* image = w->findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(417, 281));
    QCOMPARE(image->geometry().topLeft().x() < 10 && image->geometry().top() < 10, true);
    const QPixmap photo = image->pixmap();
    QVERIFY(!photo.isNull());
    // The size in logical pixels, to match the label's geometry. On a screen with a device pixel
    // ratio of 2 the raw pixmap size would be twice as large. The half pixel allowed below covers
    // rounding.
    const QSizeF shown = photo.deviceIndependentSize();
    QVERIFY(shown.width() <= 417.5 && shown.height() <= 281.5);
    QVERIFY(qAbs(shown.width() - 417) < 1 || qAbs(shown.height() - 281) < 1); // fills the area one way
    // The label's own ratio is 417/281, about 1.484, while the picture's is about 1.505. Scaled to
    // the full width it is about 277 high and passes; stretched over the whole label it would be
    // off by 0.021 and fail.
    QVERIFY(qAbs(shown.width() / shown.height() - 453.0 / 301.0) < 0.01);     // keeps its proportions

    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo);
    QCOMPARE(memo->width(), 513);
    QVERIFY(memo->height() >= 417);
    // QRect::right() is left + width - 1, so a memo flush with the edge ends at the window's width
    // less one. In a window 937 wide the memo starts at 424, which leaves the picture, 417 wide,
    // room for a left margin of up to 7.
    QCOMPARE(memo->geometry().right(), w->width() - 1); // the right part of the window
    QVERIFY(memo->geometry().left() > image->geometry().right());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    auto* button = w->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&Close"));
    QVERIFY(!button->icon().isNull());
    // The button is a bar over the full width, resting on the bottom edge whatever height it
    // needs.
    QCOMPARE(button->geometry(), QRect(0, w->height() - button->height(), w->width(), button->height()));
    QVERIFY(button->height() >= 17);
    QVERIFY(button->height() >= button->sizeHint().height()); // caption and glyph not clipped
    QVERIFY(memo->geometry().bottom() < button->geometry().top());
}

void TestInfoWindows::factoryDescriptionFitsWithoutScrolling()
{
    QWidget* w = open(QStringLiteral("N5"));
    QVERIFY(w);
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    const QString text = memo->toPlainText();
    QCOMPARE(text, core::makerText(QStringLiteral("factory")));

    // Paragraphs separated by single empty lines: history, products, services, where in
    // use, certificates, representations.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QVERIFY2(paragraphs.size() >= 5, qPrintable(QString::number(paragraphs.size())));
    // Together the two checks enforce exactly one empty line between paragraphs. Three line breaks
    // in a row leave one at the start of the next piece, and four leave an empty piece.
    for (const QString& p : paragraphs) {
        QVERIFY(!p.trimmed().isEmpty());
        QVERIFY(!p.contains(QLatin1Char('\n')));
    }
    // Word stems, matched without regard to case, so that any inflected form in the text counts.
    for (const char* word : {"ОАО", "сертифиц", "представительств", "экономи"})
        QVERIFY2(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive), word);

    // The area has no scroll bars, so every displayed line must fit into it.
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    // Counts lines as laid out, wrapped ones included. Six unwrapped paragraphs with empty lines
    // between them would make only 11, so the lower limit of 18 also shows that long paragraphs
    // wrap.
    const int lines = memo->document()->lineCount();
    // Whole lines only, as the division drops a partly visible last one: a height of 415 with a
    // spacing of 15 gives 27.
    const int shownLines = memo->viewport()->height() / memo->fontMetrics().lineSpacing();
    QVERIFY2(lines >= 18 && lines <= shownLines, qPrintable(QStringLiteral("%1 of %2").arg(lines).arg(shownLines)));
}

void TestInfoWindows::sloganUnderThePicture()
{
    QWidget* w = open(QStringLiteral("N5"));
    QVERIFY(w);
    auto* image = w->findChild<QLabel*>(QStringLiteral("Image1"));
    const QString slogan = core::makerText(QStringLiteral("slogan"));
    QVERIFY(!slogan.isEmpty());
    QCOMPARE(main->statusPanel(2)->text(), slogan); // the same sentence as on the main window

    QStringList shown;
    // Starts at the picture's lower edge and moves down label by label, so a single comparison in
    // the loop covers both "below the picture" and "below the previous label".
    int previousBottom = image->geometry().bottom();
    for (const char* name : {"Label1", "Label2", "Label3"}) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label, name);
        // All three labels must be filled, so the slogan has to be one that splits into three
        // lines.
        QVERIFY2(!label->text().isEmpty(), name);
        QCOMPARE(label->font().pixelSize(), 21);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QVERIFY(label->geometry().top() > previousBottom); // one under the other, below the picture
        // One pixel of tolerance, since centres are whole numbers and an odd and an even width
        // can't share one exactly.
        QVERIFY(qAbs(label->geometry().center().x() - image->geometry().center().x()) <= 1);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(), name);
        QVERIFY(label->height() >= label->fontMetrics().height());
        QVERIFY(label->geometry().bottom() < w->height());
        previousBottom = label->geometry().bottom();
        shown << label->text();
    }
    // Joining with single blanks must restore the sentence, which shows that no word was lost,
    // repeated or moved between the labels.
    QCOMPARE(shown.join(QLatin1Char(' ')), slogan);
    QCOMPARE(w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->font().pixelSize(), 12);
}

void TestInfoWindows::splitSlogan_data()
{
    QTest::addColumn<QString>("slogan");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three words") << "один два три" << QStringList{"один", "два", "три"};
    QTest::newRow("two words, two lines") << "одно слово" << QStringList{"одно", "слово"};
    QTest::newRow("one word") << "Тепло!" << QStringList{"Тепло!"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "   " << QStringList{};
    // The cut keeps the longest line short: 4, 5 and 4 characters here, while putting "bb" with
    // either the first or the last word would not leave three evenly filled lines.
    QTest::newRow("balanced") << "aaaa bb cc dddd" << QStringList{"aaaa", "bb cc", "dddd"};
    // The first word alone sets the longest line at 10, so several cuts tie on that measure. The
    // expected one also shares the rest evenly, 3 and 3, rather than "b" and "c d e".
    QTest::newRow("long first word") << "aaaaaaaaaa b c d e" << QStringList{"aaaaaaaaaa", "b c", "d e"};
    QTest::newRow("extra blanks dropped") << "  aaa   bb  cc ddd  " << QStringList{"aaa", "bb cc", "ddd"};
    // The dash doesn't count as a word of its own, so three blank-separated pieces give two lines
    // and no line starts with a dash.
    QTest::newRow("a dash stays with the word before") << "Тепло — всем" << QStringList{"Тепло —", "всем"};
    QTest::newRow("en dash too") << "Тепло – всем" << QStringList{"Тепло –", "всем"};
    // With no word before it, the dash has nothing to join and takes a line of its own.
    QTest::newRow("leading dash kept") << "— Тепло всем" << QStringList{"—", "Тепло", "всем"};
}

void TestInfoWindows::splitSlogan()
{
    QFETCH(QString, slogan);
    QFETCH(QStringList, lines);
    // Called on the class, so no window has to be opened. The comparison includes the number of
    // lines: fewer than three words must give a shorter list, not one padded with empty strings.
    QCOMPARE(TInfoForm::splitSlogan(slogan), lines);
}

void TestInfoWindows::contactsResizeKeepsMemoSizes_data()
{
    QTest::addColumn<QSize>("size");
    // The rows lie on different sides of the initial 756 by 480: larger both ways, smaller both
    // ways, and wider but lower. At 500 wide the memos, 369 and 361, no longer fit side by side
    // and must still keep their places.
    QTest::newRow("larger") << QSize(1100, 760);
    QTest::newRow("smaller") << QSize(500, 300);
    QTest::newRow("wide and low") << QSize(1000, 200);
}

void TestInfoWindows::contactsResizeKeepsMemoSizes()
{
    QFETCH(QSize, size);
    QWidget* w = open(QStringLiteral("N10"));
    QVERIFY(w);
    QVERIFY(w->minimumSize() != w->maximumSize()); // resizable
    QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(w->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->size(), QSize(756, 480));

    auto* memo1 = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* memo2 = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    QVERIFY(memo1 && memo2);
    QCOMPARE(memo1->size(), QSize(369, 441));
    QCOMPARE(memo2->size(), QSize(361, 441));
    QVERIFY(memo1->geometry().right() < memo2->geometry().left()); // left half, right half
    QVERIFY(memo2->geometry().right() < w->width());
    QVERIFY(memo1->geometry().bottom() < w->height());
    const QRect g1 = memo1->geometry();
    const QRect g2 = memo2->geometry();

    w->resize(size);
    // Lets queued resize and layout events run first; otherwise a memo that follows the window
    // might not have moved yet and the comparison would pass too early.
    QCoreApplication::processEvents();
    QCOMPARE(memo1->geometry(), g1);
    QCOMPARE(memo2->geometry(), g2);
}

void TestInfoWindows::contactGroups()
{
    QWidget* w = open(QStringLiteral("N10"));
    QVERIFY(w);
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QString text = memo->toPlainText();
    QCOMPARE(text, core::makerText(QStringLiteral("contacts")));

    // Groups: a heading, then contact lines; separated by one empty line.
    const QStringList groups = text.split(QStringLiteral("\n\n"));
    // Checked before the loop because headings[i] below is indexed by group number and has exactly
    // seven entries, in the order of the text.
    QCOMPARE(groups.size(), 7);
    const QStringList headings = {"Приемная", "внутренний", "экспорт", "монтаж", "бюро N 1", "бюро N 2", "контрол"};
    // Open at the end, so more text may follow the first number on a line. The mail pattern is
    // anchored at both ends and accepts nothing after the address.
    const QRegularExpression phone(QStringLiteral("^(Телефон|Телефоны|Факс): \\+7 \\(000\\) 000-\\d\\d-\\d\\d"));
    const QRegularExpression mail(QStringLiteral("^E-mail: [a-z0-9.]+@dorkan\\.example$"));
    for (int i = 0; i < groups.size(); ++i) {
        const QStringList lines = groups[i].split(QLatin1Char('\n'));
        // The least a group can have: its heading, one telephone or fax line and one mail line.
        QVERIFY2(lines.size() >= 3, qPrintable(groups[i]));
        QVERIFY2(lines.first().contains(headings[i], Qt::CaseInsensitive), qPrintable(lines.first()));
        QVERIFY2(!lines.first().contains(QLatin1Char(':')), qPrintable(lines.first())); // a heading, not a contact
        bool hasPhone = false, hasMail = false;
        // Each line after the heading must have a label and ": ", but only one has to match each
        // pattern, so other kinds of contact line are allowed.
        for (const QString& line : lines.mid(1)) {
            QVERIFY2(line.contains(QStringLiteral(": ")), qPrintable(line));
            hasPhone = hasPhone || phone.match(line).hasMatch();
            hasMail = hasMail || mail.match(line).hasMatch();
        }
        QVERIFY2(hasPhone && hasMail, qPrintable(lines.first()));
    }
}

void TestInfoWindows::representationBlocks()
{
    QWidget* w = open(QStringLiteral("N10"));
    QVERIFY(w);
    auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QString text = memo->toPlainText();
    QCOMPARE(text, core::makerText(QStringLiteral("representations")));

    // A heading, then one block per organisation.
    const QStringList blocks = text.split(QStringLiteral("\n\n"));
    // The heading plus three organisations, which is why kinds[i - 1] below stays within its three
    // entries.
    QCOMPARE(blocks.size(), 4);
    QVERIFY(!blocks[0].contains(QLatin1Char('\n')));
    QVERIFY(blocks[0].startsWith(QStringLiteral("Представительства")));
    const QStringList kinds = {"Представительство: ", "Филиал: ", "Партнер: "};
    const QStringList fields = {"Адрес: ", "Телефоны: ", "E-mail: ", "Сайт: "};
    for (int i = 1; i < blocks.size(); ++i) {
        const QStringList lines = blocks[i].split(QLatin1Char('\n'));
        QVERIFY2(lines.first().startsWith(kinds[i - 1]), qPrintable(lines.first()));
        // The line break put before the label means it must start a line after the first; the same
        // words in the middle of a line don't count.
        for (const QString& field : fields)
            QVERIFY2(blocks[i].contains(QLatin1Char('\n') + field), qPrintable(field));
        // The first line and the four labelled fields make five. The sixth, for the head, has no
        // fixed label and is covered only by this count.
        QVERIFY(lines.size() == 6); // name, address, head, telephones, e-mail, site
        QVERIFY(blocks[i].contains(QStringLiteral("@dorkan.example")));
        QVERIFY(blocks[i].contains(QStringLiteral("+7 (000) ")));
    }
}

// Supplies main() with the QApplication that widgets need and runs the test slots. The moc output
// is included below because a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
