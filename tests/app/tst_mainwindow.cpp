// The main window as the user meets it: the picture map, the menu, the status bar and the
// hand-off to the working windows.

#include "testsupport.h"

#include "app/Gidroelevator.h"
#include "app/InfoZavod.h"
#include "app/Kontakts.h"
#include "app/Main.h"
#include "app/Oprosnik.h"
#include "app/Teo.h"
#include "app/interaction.h"
#include "app/reports.h"
#include "core/report/reportsheet.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

using testsupport::MessageRecorder;

// Qt Test calls init() before and cleanup() after each test function, and again for each data row,
// so no window, message or position left by one row reaches the next. A slot named like a test
// plus _data fills that test's table. Only the private slots are run by the test runner; the plain
// private members further down are helpers and state.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void captionAndLayout();
    void menuTexts();
    void hiddenItems();
    void commandsOpenWindows_data();
    void commandsOpenWindows();
    void closingEnablesMainWindow_data();
    void closingEnablesMainWindow();
    void windowsMadeOnFirstOpening();
    void centredOnFirstShowingOnly_data();
    void centredOnFirstShowingOnly();
    void workingWindowStaysAboveMainWindow_data();
    void workingWindowStaysAboveMainWindow();
    void otherPicturesAndCaptionsDoNothing_data();
    void otherPicturesAndCaptionsDoNothing();
    void disabledMainWindowIgnoresClicks();
    void statusBar();
    void clockTicks();
    void versionMessage();
    void exitClosesMainWindow();
    void everyWindowAsksThroughTheProgram_data();
    void everyWindowAsksThroughTheProgram();
    void picturesAreLoaded();
    void captionsStandClearOfPictures();

private:
    // Declared outside the slots section so that the runner does not take it for a test.
    QWidget* windowByName(const QString& name) const;
    // Owns the program under test. The two raw pointers below only borrow from it and are valid
    // between init() and cleanup().
    std::unique_ptr<testsupport::ProgramFixture> fixture;
    app::Program* program = nullptr;
    TMainForm* main = nullptr;
};

void TestMainWindow::init()
{
    // The date and time are fixed here because statusBar() expects 05.03.2026 and clockTicks()
    // expects 7:04:09. Changing them means changing both expectations.
    fixture = std::make_unique<testsupport::ProgramFixture>(QDateTime(QDate(2026, 3, 5), QTime(7, 4, 9)));
    program = fixture->program.get();
    main = program->MainForm.get();
    // Clicks, activation and window positions mean little until the window is really on screen, so
    // no test body starts before that.
    QVERIFY(QTest::qWaitForWindowExposed(main));
}

void TestMainWindow::cleanup()
{
    // The program goes down with the fixture, so the borrowed pointers are cleared after it rather
    // than left pointing at destroyed objects.
    fixture.reset();
    program = nullptr;
    main = nullptr;
}

// Finds a working window by object name, shown or not. The list is built before the first name is
// compared, so all five accessors run on each call, whichever window is wanted. A test that counts
// how many windows have been made must therefore use topLevelNamed() instead, which only looks at
// widgets that already exist.
QWidget* TestMainWindow::windowByName(const QString& name) const
{
    for (QWidget* w :
         {static_cast<QWidget*>(program->windows->factoryInfo()), static_cast<QWidget*>(program->windows->selection()),
          static_cast<QWidget*>(program->windows->feasibility()),
          static_cast<QWidget*>(program->windows->questionnaires()),
          static_cast<QWidget*>(program->windows->contacts())})
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void TestMainWindow::captionAndLayout()
{
    QCOMPARE(main->windowTitle(), QStringLiteral("Программа подбора оборудования произодства ОАО \"Завод Доркан\""));
    QCOMPARE(main->objectName(), QStringLiteral("MainForm"));
    QVERIFY(!(main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(main->windowFlags() & Qt::WindowMinimizeButtonHint);
    auto* central = main->centralWidget();
    QCOMPARE(central->size(), QSize(953, 425));

    // Every caption is red, bold italic, fully shown and inside the client area.
    for (int i = 1; i <= 14; ++i) {
        // Looked up by object name, so the captions have to be numbered 1 to 14 without a gap.
        auto* label = main->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        QVERIFY2(label, qPrintable(QStringLiteral("Label%1").arg(i)));
        QVERIFY(label->font().bold());
        QVERIFY(label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        // QRect::right() is left + width - 1, the last column inside the label. In the 953 wide
        // client area it may be 952 at most, hence the strict comparison.
        QVERIFY2(label->geometry().right() < central->width(), qPrintable(label->text()));
    }
    QCOMPARE(main->findChild<QLabel*>("Label3")->pos(), QPoint(256, 72));
    QCOMPARE(main->findChild<QLabel*>("Image12")->geometry(), QRect(0, 224, 257, 185));
    // The box starts 8 pixels above the client area, so its rows run from -8 to 80 and the top
    // ones are cut off by the parent.
    QCOMPARE(main->findChild<QLabel*>("Image7")->geometry(), QRect(584, -8, 137, 89));
}

void TestMainWindow::menuTexts()
{
    // Object name and expected text. Hidden items are listed too: this test asks only that they
    // exist and read correctly, while hiddenItems() checks what the user sees.
    const QList<std::pair<const char*, QString>> items = {
        {"N1", "Файл"},
        {"N9", "Выход"},
        {"N3", "Подбор оборудования"},
        {"N12", "Регулирующие гидроэлеваторы  (ЭНС)"},
        {"N13", "Запорнорегулирующие клапана (ТВУ)"},
        {"N14", "Смесительные клапана (ДМВ)"},
        {"N27", "Регулятор перепада давления"},
        {"N4", "Заполнение опросноых листов"},
        {"N35", "Индивидуальный тепловой пункт"},
        {"N36", "Блочный тепловой пункт"},
        {"N2", "Пластинчатый теплообменник"},
        {"N44", "ТЭО"},
        {"NObjectsMenu", "Объекты"},
        {"NObjects", "Объекты…"},
        {"hhhhhhh1", "Помощь"},
        {"N5", "Информация о заводе"},
        {"N10", "Контакты"},
        {"N11", "Информация о программе"},
    };
    for (const auto& [name, text] : items) {
        auto* action = main->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        QCOMPARE(testsupport::caption(action), text);
    }
    // Top level order.
    QStringList top;
    // actions() returns the entries in the order they are shown, so comparing whole lists catches
    // a moved, added or missing entry as well as a renamed one.
    for (QAction* a : main->menuBar()->actions())
        top << a->objectName();
    QCOMPARE(top, (QStringList{"N1", "N3", "N4", "N44", "NObjectsMenu", "hhhhhhh1"}));
    QStringList selection;
    // The name N3 belongs both to a submenu and to the action that stands for it in the menu bar.
    // The type given to findChild() decides which is found: QMenu here for its entries, QAction
    // above for its text.
    for (QAction* a : main->findChild<QMenu*>("N3")->actions())
        selection << a->objectName();
    QCOMPARE(selection, (QStringList{"N12", "N13", "N14", "N27"}));
}

// The factory and contacts items are kept in the menu but not shown. They must stay as working
// actions, because commandsOpenWindows() and the tests fed by closingEnablesMainWindow_data() open
// those windows by triggering N5 and N10.
void TestMainWindow::hiddenItems()
{
    auto* help = main->findChild<QMenu*>("hhhhhhh1");
    QVERIFY(help);
    QStringList visible;
    for (QAction* a : help->actions())
        if (a->isVisible())
            visible << testsupport::caption(a);
    QCOMPARE(visible, QStringList{"Информация о программе"});
    QVERIFY(!main->findChild<QAction*>("N5")->isVisible());
    QVERIFY(!main->findChild<QAction*>("N10")->isVisible());
}

void TestMainWindow::commandsOpenWindows_data()
{
    QTest::addColumn<QString>("command"); // an Image (clicked) or a menu item (triggered)
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    const QString sel = QStringLiteral("SelectRtForm");
    const QString opr = QStringLiteral("OprList");
    // Four products share one selection window and three questionnaires share another, so the
    // window name alone does not prove that the right mode was opened; the caption column does.
    // Each picture is followed by the menu item that must lead to the same result, such as Image5
    // and N12.
    QTest::newRow("Image5") << "Image5" << sel << "Регулирующий гидроэлеватор";
    QTest::newRow("N12") << "N12" << sel << "Регулирующий гидроэлеватор";
    QTest::newRow("Image1") << "Image1" << sel << "Запорно-регулирующий клапан";
    QTest::newRow("N13") << "N13" << sel << "Запорно-регулирующий клапан";
    QTest::newRow("Image4") << "Image4" << sel << "Клапан смесительный трехходовой";
    QTest::newRow("N14") << "N14" << sel << "Клапан смесительный трехходовой";
    QTest::newRow("Image10") << "Image10" << sel << "Регулятор давления и перепада";
    QTest::newRow("N27") << "N27" << sel << "Регулятор давления и перепада";
    QTest::newRow("N35") << "N35" << opr << "Опросный лист индивидульного теплового пункта";
    QTest::newRow("N36") << "N36" << opr << "Опросный лист блочного теплового пункта";
    QTest::newRow("N2") << "N2" << opr << "Опросный лист пластинчатого теплообменника";
    QTest::newRow("N44") << "N44"
                         << "TexOb"
                         << "Технико-экономическое обоснование";
    QTest::newRow("N5") << "N5"
                        << "InfoForm"
                        << "Информация о заводе";
    QTest::newRow("N10") << "N10"
                         << "Kontakt"
                         << "Контакты";
}

void TestMainWindow::commandsOpenWindows()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    MessageRecorder& messages = fixture->messages;
    // Fetched before the command is given, so that the window can be seen to be hidden first and
    // the later visibility is the command's doing.
    QWidget* target = windowByName(window);
    QVERIFY(target);
    QVERIFY(!target->isVisible());

    // The prefix of the name chooses the route: a real mouse click for a picture, trigger() for a
    // menu action.
    if (command.startsWith(QLatin1String("Image"))) {
        auto* image = main->findChild<QLabel*>(command);
        QVERIFY(image);
        QTest::mouseClick(image, Qt::LeftButton, {}, image->rect().center());
    } else {
        main->findChild<QAction*>(command)->trigger();
    }
    QVERIFY(target->isVisible());
    QCOMPARE(target->windowTitle(), caption);
    // While a working window is open, the main window is blocked by being disabled, and closing
    // the working window has to enable it again. If that were missed, the user would be left with
    // a main window that takes no input.
    QVERIFY(!main->isEnabled());
    QVERIFY(target->isEnabled()); // a working window is not a child of the disabled main window
    QVERIFY(messages.texts.isEmpty());
    target->close();
    QVERIFY(!target->isVisible());
    QVERIFY(main->isEnabled());
}

void TestMainWindow::closingEnablesMainWindow_data()
{
    // One command for each of the five working windows. centredOnFirstShowingOnly() and
    // workingWindowStaysAboveMainWindow() reuse these rows, so a row added here runs in three
    // tests.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("selection") << "N13"
                               << "SelectRtForm";
    QTest::newRow("questionnaire") << "N36"
                                   << "OprList";
    QTest::newRow("feasibility") << "N44"
                                 << "TexOb";
    QTest::newRow("factory") << "N5"
                             << "InfoForm";
    QTest::newRow("contacts") << "N10"
                              << "Kontakt";
}

void TestMainWindow::closingEnablesMainWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    QWidget* target = windowByName(window);
    // Twice: a closed window is only hidden and opens again.
    for (int round = 0; round < 2; ++round) {
        main->findChild<QAction*>(command)->trigger();
        QVERIFY(target->isVisible());
        QVERIFY(!main->isEnabled());
        // The close box: a close request through the window system.
        QCloseEvent closeRequest;
        // A bare close event does not hide a plain QWidget; that is done by QWidget::close(). So
        // the checks below pass only if the program itself reacts to the event by hiding the
        // window and enabling the main one. sendEvent() delivers at once, so no waiting is needed.
        QApplication::sendEvent(target, &closeRequest);
        QVERIFY(!target->isVisible());
        QVERIFY(main->isEnabled());
    }
}

// Searches the top-level widgets that exist now, hidden ones included, and returns null if none
// has the name. It goes around the program's accessors, so looking does not cause a window to be
// made.
QWidget* topLevelNamed(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    return nullptr;
}

// The program starts with its main window alone; each working window is made when it is
// first opened and then serves every later opening, in any mode.
void TestMainWindow::windowsMadeOnFirstOpening()
{
    QCOMPARE(program->windows->madeCount(), 0);
    for (const char* name : {"SelectRtForm", "OprList", "TexOb", "InfoForm", "Kontakt"})
        QVERIFY2(!topLevelNamed(QString::fromLatin1(name)), name);

    // The last number is the running total after the step, not the number made by it. N13 makes
    // the selection window (1) and N12 reuses it (1); N36 makes the questionnaire (2) and N2
    // reuses it (2); N44, N5 and N10 bring the total to 5, where N27 and the second N44 leave it.
    const struct {
        const char* command;
        const char* window;
        int made;
    } steps[] = {{"N13", "SelectRtForm", 1}, {"N12", "SelectRtForm", 1}, {"N36", "OprList", 2},
                 {"N2", "OprList", 2},       {"N44", "TexOb", 3},        {"N5", "InfoForm", 4},
                 {"N10", "Kontakt", 5},      {"N27", "SelectRtForm", 5}, {"N44", "TexOb", 5}};
    QHash<QString, QWidget*> first;
    for (const auto& step : steps) {
        main->findChild<QAction*>(QString::fromLatin1(step.command))->trigger();
        QCOMPARE(program->windows->madeCount(), step.made);
        QWidget* window = topLevelNamed(QString::fromLatin1(step.window));
        QVERIFY2(window && window->isVisible(), step.command);
        // On the first visit the name is not in the hash, so value() falls back to the window
        // itself and the comparison holds. On later visits it returns the remembered pointer, and
        // a second window made under the same name would fail here.
        QCOMPARE(first.value(window->objectName(), window), window);
        first.insert(window->objectName(), window);
        // Closed before the next step, so that each command is given from an enabled main window,
        // as in real use.
        window->close();
        QVERIFY(main->isEnabled());
    }
}

void TestMainWindow::centredOnFirstShowingOnly_data()
{
    closingEnablesMainWindow_data();
}

// A window is centred when it first opens; where the user then moves it, it opens again,
// whichever way it was closed and wherever the main window went meanwhile.
void TestMainWindow::centredOnFirstShowingOnly()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    main->findChild<QAction*>(command)->trigger();
    QWidget* target = topLevelNamed(window);
    QVERIFY(target);
    // Frame geometry takes in the title bar and borders, so the windows are compared as the user
    // sees them and not by their client areas.
    const QPoint delta = target->frameGeometry().center() - main->frameGeometry().center();
    // Halving odd sizes may shift a centre by a pixel in each direction. The length is |x| + |y|,
    // so an offset of (1, 1) passes with 2 and (2, 1) fails with 3.
    QVERIFY2(delta.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off centre by %1,%2").arg(delta.x()).arg(delta.y())));

    const QPoint moved = target->pos() + QPoint(37, 23);
    target->move(moved);
    QCloseEvent closeRequest;
    QApplication::sendEvent(target, &closeRequest);
    // Moving the main window too tells the possible outcomes apart. Relative to its first
    // position, a window kept in place is at (37, 23), one centred anew would be at about (-11,
    // 5), and one dragged along with the main window at (26, 28).
    main->move(main->pos() + QPoint(-11, 5));
    main->findChild<QAction*>(command)->trigger();
    QVERIFY(target->isVisible());
    QCOMPARE(target->pos(), moved);
    target->close();
}

void TestMainWindow::workingWindowStaysAboveMainWindow_data()
{
    closingEnablesMainWindow_data();
}

// The window manager keeps a working window above the main window, and activating the
// disabled main window (a click on its visible part) brings the working window forward.
void TestMainWindow::workingWindowStaysAboveMainWindow()
{
    QFETCH(QString, command);
    QFETCH(QString, window);
    main->findChild<QAction*>(command)->trigger();
    QWidget* target = topLevelNamed(window);
    // The native window handle exists only once the widget has been shown, so the command has to
    // come first.
    QVERIFY(target && target->windowHandle());
    // The tie is made between the native windows and not by making the working window a child
    // widget, since a child would be disabled together with the main window.
    QCOMPARE(target->windowHandle()->transientParent(), main->windowHandle());
    QVERIFY(testsupport::waitForActive(target));

    main->activateWindow();
    // Activation comes back from the window system through the event loop, so the result is polled
    // for instead of being read at once.
    QTRY_COMPARE(QApplication::activeWindow(), target);

    // Once the window is closed, the main window is the active one and keeps being so.
    target->close();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(main));
    main->activateWindow();
    // The main window is already active here, so a polling comparison would pass at its first
    // look. Waiting first gives a late activation of the closed window time to show itself.
    QTest::qWait(20);
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(main));
    QVERIFY(!target->isVisible());
}

void TestMainWindow::otherPicturesAndCaptionsDoNothing_data()
{
    QTest::addColumn<QString>("name");
    // The eight pictures are those left of the twelve once Image1, Image4, Image5 and Image10,
    // which open the selection window, are taken out.
    for (const char* n : {"Image2", "Image3", "Image6", "Image7", "Image8", "Image9", "Image11", "Image12", "Label1",
                          "Label2", "Label3", "Label4", "Label10", "Label12", "Label13", "Label14"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestMainWindow::otherPicturesAndCaptionsDoNothing()
{
    QFETCH(QString, name);
    MessageRecorder& messages = fixture->messages;
    auto* widget = main->findChild<QLabel*>(name);
    QVERIFY(widget);
    // Clicks at mid width, just above the bottom edge: Image12, 257 by 185, is hit at (128, 183).
    // qMax() keeps the point from going above row 1 in a very low widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, qMax(1, widget->height() - 2)));
    QVERIFY(main->isEnabled());
    // Menus are top-level widgets of their own, so they are let through; any other visible window
    // means that the click opened something.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != main)
            QVERIFY2(!w->isVisible() || w->inherits("QMenu"), qPrintable(w->objectName()));
    QVERIFY(messages.texts.isEmpty());
}

void TestMainWindow::disabledMainWindowIgnoresClicks()
{
    QTest::mouseClick(main->findChild<QLabel*>("Image5"), Qt::LeftButton);
    QWidget* select = program->windows->selection();
    // The caption shows which product the shared window is set to, so it serves below as the
    // witness that the second click did not switch the mode.
    QCOMPARE(select->windowTitle(), core::selectionCaption(core::SelectionMode::Hydroelevator));
    // While the selection is open, a click on another product changes nothing.
    auto* valve = main->findChild<QLabel*>("Image1");
    // The picture itself was never disabled; it refuses the click because a widget counts as
    // disabled while its parent window is.
    QTest::mouseClick(valve, Qt::LeftButton, {}, valve->rect().center());
    QCOMPARE(select->windowTitle(), core::selectionCaption(core::SelectionMode::Hydroelevator));
    QVERIFY(!program->windows->feasibility()->isVisible());
    // Nor does its close box end the program.
    QCloseEvent closeRequest;
    QApplication::sendEvent(main, &closeRequest);
    QVERIFY(main->isVisible());
    select->close();
    QVERIFY(main->isEnabled());
}

void TestMainWindow::statusBar()
{
    auto* bar = main->findChild<QStatusBar*>("StatusBar1");
    QVERIFY(bar);
    QCOMPARE(main->statusPanel(0)->width(), 80);
    QCOMPARE(main->statusPanel(1)->width(), 80);
    QCOMPARE(main->statusPanel(2)->width(), 600);
    // The first three panels have fixed widths; the last has only a lower limit and is held to its
    // text further down.
    QVERIFY(main->statusPanel(3)->width() >= 150);
    QCOMPARE(main->statusPanel(1)->text(), QStringLiteral("05.03.2026"));
    QVERIFY(!main->statusPanel(2)->text().isEmpty());
    // Only the lead-in and the presence of something after it are checked, so the site text itself
    // can change without touching this test.
    QVERIFY(main->statusPanel(3)->text().startsWith(QStringLiteral("Сайт Компании:  ")));
    QVERIFY(main->statusPanel(3)->text().size() > QStringLiteral("Сайт Компании:  ").size());
    // The whole slogan and site text fit their panels.
    QVERIFY(main->statusPanel(2)->sizeHint().width() <= 600);
    QVERIFY2(main->statusPanel(3)->sizeHint().width() <= main->statusPanel(3)->width(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(main->statusPanel(3)->sizeHint().width())
                            .arg(main->statusPanel(3)->width())));
}

void TestMainWindow::clockTicks()
{
    auto* timer = main->findChild<QTimer*>("Timer1");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    // The panel stays empty until the first tick, a second after the timer starts. Nothing in this
    // function runs the event loop before this line, so a tick cannot slip in between.
    QCOMPARE(main->statusPanel(0)->text(), QString());
    // The hour has no leading zero while minutes and seconds keep two digits: 07:04:09 from init()
    // reads 7:04:09. The limit leaves room for several ticks on a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(main->statusPanel(0)->text(), QStringLiteral("7:04:09"), 5000);
}

void TestMainWindow::versionMessage()
{
    MessageRecorder& messages = fixture->messages;
    main->findChild<QAction*>("N11")->trigger();
    // Comparing the whole list also proves that exactly one message was shown.
    QCOMPARE(messages.texts, QStringList{"Версия программы 2.03. Дата создания 01.07.2013"});
    QVERIFY(main->isEnabled());
}

void TestMainWindow::everyWindowAsksThroughTheProgram_data()
{
    QTest::addColumn<QString>("command"); // empty: the main window
    QTest::newRow("main window") << QString();
    // NObjects appears only in this table: its window is not one of the five that windowByName()
    // knows, and it is reached through the fixture's open().
    for (const char* command : {"N12", "N13", "N14", "N27", "N35", "N36", "N2", "N44", "N5", "N10", "NObjects"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

// Whichever window the program made, what is asked or told over any of its controls goes
// through the program's interaction (here the test's answers), never past it to a desktop box
// or dialog; a report presented over it goes where the program's reports go.
void TestMainWindow::everyWindowAsksThroughTheProgram()
{
    QFETCH(QString, command);
    // An empty command stands for the main window, which is open already; the others are opened by
    // the fixture, which hands back the window.
    QWidget* window = command.isEmpty() ? main : fixture->open(command);
    QVERIFY(window);
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    QVERIFY(!controls.isEmpty());
    QWidget* control = controls.last(); // the one made last, deepest in the window
    MessageRecorder& messages = fixture->messages;
    // Drops whatever was recorded while the window was opening, so that the exact lists below hold
    // only what this test sends.
    messages.clear();
    // A desktop box or dialog that did come up is noted and closed, so that the test goes on.
    QStringList desktopBoxes;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&desktopBoxes] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            desktopBoxes << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    // A modal box runs an event loop of its own and would hold the test inside the call that
    // raised it. The timer keeps firing in that loop, so the box is closed within about 100 ms and
    // its class name ends up in the final comparison.
    closer.start(100);

    app::showMessage(control, QStringLiteral("Сообщение"), app::MessageKind::Warning);
    app::showMessage(control, QStringLiteral("С кнопкой"), app::MessageKind::Critical,
                     {app::MessageButton{QStringLiteral("Кнопка"), {}}});
    QCOMPARE(messages.texts, (QStringList{QStringLiteral("Сообщение"), QStringLiteral("С кнопкой")}));
    QCOMPARE(messages.kinds, (QList<app::MessageKind>{app::MessageKind::Warning, app::MessageKind::Critical}));
    // The reply has to be laid in before the question is asked, since the recorder answers on the
    // spot.
    messages.answers = {true};
    QVERIFY(app::askYesNo(control, QStringLiteral("Да или нет?")));
    QCOMPARE(messages.questions.last(), QStringLiteral("Да или нет?"));
    // The reply is a position in the list of buttons, and it must come back to the caller
    // unchanged.
    messages.choiceAnswers = {2};
    QCOMPARE(app::askChoice(control, QStringLiteral("Что выбрать?"),
                            {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}),
             2);
    QCOMPARE(messages.choices.last(), QStringLiteral("Что выбрать?"));

    QStringList dialogs;
    // Takes the place of the file dialog and notes each request as its direction plus the offered
    // name, so saving with blank.teo is noted as save:blank.teo. It returns a path for saving and
    // an empty string for opening, so both kinds of result are seen to pass through chooseFile().
    fixture->fileDialog = [&dialogs](QWidget*, bool saving, const QString& offered) {
        dialogs << (saving ? QStringLiteral("save:") : QStringLiteral("open:")) + offered;
        return saving ? QStringLiteral("/tmp/saved.teo") : QString();
    };
    QCOMPARE(app::chooseFile(control, {true, QStringLiteral("blank.teo"), {}, {}}), QStringLiteral("/tmp/saved.teo"));
    QCOMPARE(app::chooseFile(control, {false, QString(), {}, {}}), QString());
    QCOMPARE(dialogs, (QStringList{QStringLiteral("save:blank.teo"), QStringLiteral("open:")}));

    core::ReportSheet sheet = core::OpenReportSheet();
    sheet.SetSheetName(QStringLiteral("Проверка"));
    sheet.SetCellText(QStringLiteral("A1"), QStringLiteral("Проверка"));
    const core::Result<QString> shown = app::presentReport(control, sheet);
    QVERIFY2(shown.ok(), qPrintable(shown.reason()));
    // The path handed back must be the one file that was opened, and the next check places it in
    // the recorder's own directory, so the report did not go to a desktop program.
    QCOMPARE(fixture->workbooks.opened, QStringList{*shown});
    QVERIFY(shown->startsWith(fixture->workbooks.dir.path()));
    // Still the two messages from the start: neither the questions, the file requests nor the
    // report added one of their own.
    QCOMPARE(messages.texts.size(), 2);
    QCOMPARE(desktopBoxes, QStringList());
}

void TestMainWindow::exitClosesMainWindow()
{
    main->findChild<QAction*>("N9")->trigger();
    QVERIFY(!main->isVisible());
}

void TestMainWindow::picturesAreLoaded()
{
    for (int i = 1; i <= 12; ++i) {
        auto* image = main->findChild<QLabel*>(QStringLiteral("Image%1").arg(i));
        QVERIFY(image);
        const QPixmap pixmap = image->pixmap();
        QVERIFY2(!pixmap.isNull(), qPrintable(image->objectName()));
        // Pixmaps on a dense screen hold more pixels than the box has units. This size is divided
        // by the pixel ratio, so 274 pixels at ratio 2 count as 137 and can be compared with the
        // label.
        const QSize shown = pixmap.deviceIndependentSize().toSize();
        QVERIFY2(shown.width() <= image->width() && shown.height() <= image->height(), qPrintable(image->objectName()));
        // Kept proportions fill the box in one direction; the stretched one fills it all.
        QVERIFY(shown.width() >= image->width() - 1 || shown.height() >= image->height() - 1);
    }
    const QPixmap stretched = main->findChild<QLabel*>("Image12")->pixmap();
    QCOMPARE(stretched.deviceIndependentSize().toSize(), QSize(257, 185));
}

// No caption covers a picture: where a caption's text stands, the pictures show white.
void TestMainWindow::captionsStandClearOfPictures()
{
    QWidget* central = main->findChild<QWidget*>(QStringLiteral("centralwidget"));
    QVERIFY(central);
    for (int p = 1; p <= 12; ++p) {
        auto* image = main->findChild<QLabel*>(QStringLiteral("Image%1").arg(p));
        // grab() paints the picture label by itself, so a caption lying over it is not in the
        // image and cannot be counted as part of the picture.
        const QImage picture = image->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        // Picture and caption are both mapped to the central widget, because their rectangles can
        // only be intersected in one common coordinate system.
        const QRect box(image->mapTo(central, QPoint(0, 0)), image->size());
        for (int c = 1; c <= 14; ++c) {
            auto* caption = main->findChild<QLabel*>(QStringLiteral("Label%1").arg(c));
            // The width is that of the text, not of the label: the empty rest of a wide label may
            // lie over a picture without hiding anything.
            const QRect text(caption->mapTo(central, QPoint(0, 0)),
                             QSize(caption->fontMetrics().horizontalAdvance(caption->text()), caption->height()));
            // The overlap is shifted into the picture's own coordinates: for Image12 at (0, 224),
            // an overlap starting at (10, 230) becomes (10, 6). Without an overlap the rectangle
            // is empty, its bottom + 1 equals its top, and the loops below do not run.
            const QRect shared = (text & box).translated(-box.topLeft());
            int covered = 0;
            // Converts layout units to pixels of the grabbed image. bottom() is the last row
            // inside, hence the + 1: at ratio 1.5, rows 6 to 21 become pixel rows 9 to 32.
            for (int y = int(shared.top() * ratio); y < int((shared.bottom() + 1) * ratio); ++y)
                for (int x = int(shared.left() * ratio); x < int((shared.right() + 1) * ratio); ++x)
                    if (picture.valid(x, y) && qGray(picture.pixel(x, y)) < 235)
                        ++covered;
            QVERIFY2(covered == 0,
                     qPrintable(QStringLiteral("%1 covers %2 pixels of %3")
                                    .arg(caption->text())
                                    .arg(covered)
                                    .arg(image->objectName())));
        }
    }
}

// Supplies main() with a QApplication and runs the slots. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
