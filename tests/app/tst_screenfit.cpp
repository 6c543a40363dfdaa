// Every window on a small screen, as the user opens it: it fits the screen's free area, frame
// included; where its controls need more room, they scroll, and every control can be
// brought into view and shows whole. Run on the virtual screens of tests/screens (1280 x 720
// and 1024 x 600, see screenfit.cmake).

#include "testsupport.h"

#include "app/Main.h"
#include "app/clientarea.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

namespace {

// The controls the user works with: named labels, edits, lists, boxes, buttons, text areas.
bool isControl(const QWidget* w)
{
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
        return false;
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QPushButton*>(w)
        || qobject_cast<const QPlainTextEdit*>(w);
}

// Scrolls the area so that the control's part within the area's controls stands in view (its
// top left corner first where the view is smaller), as scrolling by hand would.
QRect bringIntoView(QScrollArea* area, QWidget* control)
{
    QWidget* content = area->widget();
    const QRect place = QRect(control->mapTo(content, QPoint(0, 0)), control->size()) & content->rect();
    const QSize view = area->viewport()->size();
    const auto scrollTo = [](QScrollBar* bar, int from, int length, int viewLength) {
        const int wanted = length <= viewLength ? std::clamp(bar->value(), from + length - viewLength, from) : from;
        bar->setValue(std::clamp(wanted, bar->minimum(), bar->maximum()));
    };
    scrollTo(area->horizontalScrollBar(), place.left(), place.width(), view.width());
    scrollTo(area->verticalScrollBar(), place.top(), place.height(), view.height());
    return place;
}

// The scroll area a control stands in, if any.
QScrollArea* scrollAreaOf(const QWidget* control, const QWidget* window)
{
    for (QWidget* w = control->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    }
    return nullptr;
}

// The part of a control the user sees now, in the window's coordinates: the control within
// the window and within the view of every scroll area around it.
QRect shownPart(const QWidget* control, const QWidget* window)
{
    QRect shown = QRect(control->mapTo(window, QPoint(0, 0)), control->size()) & window->rect();
    for (const QScrollArea* area = scrollAreaOf(control, window); area; area = scrollAreaOf(area, window))
        shown &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    return shown;
}

} // namespace

class TestScreenFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowsFitTheScreen_data();
    void windowsFitTheScreen();
    void commandButtonsInView_data();
    void commandButtonsInView();
    void namedListComesIntoView();

private:
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    app::Program* program = nullptr;
};

void TestScreenFit::init()
{
    fixture = std::make_unique<testsupport::ProgramFixture>();
    program = fixture->program.get();
    QVERIFY(QTest::qWaitForWindowExposed(program->MainForm.get()));
}

void TestScreenFit::cleanup()
{
    fixture.reset();
}

void TestScreenFit::windowsFitTheScreen_data()
{
    QTest::addColumn<QString>("command"); // empty: the main window
    QTest::newRow("main window") << "";
    for (const char* command :
         {"N12", "N13", "N14", "N27", "N35", "N36", "N2", "N44", "N5", "N10", "NObjects", "NPriceList"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void TestScreenFit::windowsFitTheScreen()
{
    QFETCH(QString, command);
    QWidget* window = program->MainForm.get();
    if (!command.isEmpty()) {
        window = fixture->open(command);
        QVERIFY(window);
    }
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The window, frame included, stands inside the screen's free area.
    const QRect free = window->screen()->availableGeometry();
    QVERIFY2(free.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3,%4 on %5 x %6")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(free.width())
                            .arg(free.height())));

    // A window that has its full size shows its controls as designed; a smaller one shows
    // them in a scroll area that scrolls exactly where they need more room.
    // (A window may also scroll a part of its area itself, keeping the rest in view.)
    auto* clientArea = window->findChild<QScrollArea*>(QStringLiteral("clientArea"));
    QCOMPARE(clientArea != nullptr, window->size() != app::fullSize(window));
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(window))
            continue;
        QWidget* content = area->widget();
        const bool tooWide = content->width() > area->viewport()->width();
        const bool tooHigh = content->height() > area->viewport()->height();
        QCOMPARE(area->horizontalScrollBar()->isVisible(), tooWide);
        QCOMPARE(area->verticalScrollBar()->isVisible(), tooHigh);
    }

    // Every control can be brought into view, whole where the view is large enough for it.
    int controls = 0;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (!isControl(control) || !control->isVisibleTo(window))
            continue;
        QScrollArea* area = scrollAreaOf(control, window);
        if (!area) {
            if (control->objectName() == QLatin1String("Image7"))
                continue; // the ball valve's picture stands out above the map by design
            QVERIFY2(window->rect().contains(QRect(control->mapTo(window, QPoint(0, 0)), control->size())),
                     qPrintable(control->objectName()));
            continue;
        }
        ++controls;
        QWidget* content = area->widget();
        const QRect place = bringIntoView(area, control);
        const QRect inView(content->mapTo(area->viewport(), place.topLeft()), place.size());
        const QRect shown = inView & area->viewport()->rect();
        const QSize whole = place.size().boundedTo(area->viewport()->size());
        QVERIFY2(shown.width() >= whole.width() && shown.height() >= whole.height(), qPrintable(control->objectName()));
        // Its text is not cut: a label or button as wide as its text (a label that wraps its
        // text as high as the text needs at its width).
        auto* label = qobject_cast<QLabel*>(control);
        if (label && label->wordWrap())
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(control->objectName()));
        else if (label || qobject_cast<QPushButton*>(control))
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
    }
    QVERIFY(controls > 0 || !clientArea);
}

void TestScreenFit::commandButtonsInView_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("buttons"); // and the inputs that must show with them
    const QStringList selection{"Button1", "Button2", "BitBtn1"};
    for (const char* command : {"N12", "N13", "N14", "N27"})
        QTest::newRow(command) << QString::fromLatin1(command) << selection;
    QTest::newRow("feasibility") << "N44" << QStringList{"Button1", "Button2", "EditHorizon", "ComboBoxBuildingType"};
    QTest::newRow("individual heat point") << "N35" << QStringList{"Button3", "BitBtn3"};
    QTest::newRow("block heat point") << "N36" << QStringList{"Button1", "BitBtn1"};
    QTest::newRow("plate heat exchanger") << "N2" << QStringList{"Button2", "BitBtn2"};
    QTest::newRow("factory information") << "N5" << QStringList{"BitBtn1"};
    QTest::newRow("objects") << "NObjects"
                             << QStringList{"ButtonNewObject",    "ButtonSaveObject",     "ButtonDeleteObject",
                                            "EditDocumentTitle",  "ButtonRenameDocument", "ButtonDeleteDocument",
                                            "ButtonOpenDocument", "ButtonPrintDocument",  "ButtonProposal",
                                            "ButtonImportTeo",    "ButtonCheckDatabase",  "ButtonRestoreCopy",
                                            "ButtonExit"};
}

// A working window shows its command buttons whole at its first showing, before any scrolling,
// and nothing of it needs scrolling sideways.
void TestScreenFit::commandButtonsInView()
{
    QFETCH(QString, command);
    QFETCH(QStringList, buttons);
    QWidget* window = fixture->open(command);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (const QString& name : buttons) {
        auto* button = window->findChild<QWidget*>(name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        QCOMPARE(shownPart(button, window).size(), button->size());
    }
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (area->isVisibleTo(window))
            QVERIFY2(!area->horizontalScrollBar()->isVisible(), qPrintable(area->objectName()));
    }
    // The keyboard is on the first field, in view too.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == window);
    QCOMPARE(shownPart(focused, window).size(), focused->size());
}

// "Выбраны не все пункты!" takes the keyboard to the list it names, and the list comes into
// view where the inputs scroll: here the last list of the individual heat point, at the bottom.
void TestScreenFit::namedListComesIntoView()
{
    QWidget* window = fixture->open(QStringLiteral("N35"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QComboBox* list : window->findChild<QWidget*>(QStringLiteral("Panel3"))->findChildren<QComboBox*>()) {
        if (list->objectName() != QLatin1String("ComboBox24"))
            testsupport::choose(list, 1);
    }
    auto* generate = window->findChild<QPushButton*>(QStringLiteral("Button3"));
    QVERIFY(generate);
    QTest::mouseClick(generate, Qt::LeftButton);
    QCOMPARE(fixture->messages.texts.size(), 1);
    auto* list = window->findChild<QComboBox*>(QStringLiteral("ComboBox24"));
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(shownPart(list, window).size(), list->size());
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
