#include "Main.h"
#include "ui_Main.h"

#include "clientarea.h"
#include "keyboard.h"
#include "messages.h"
#include "objectslibrary.h"
#include "questionnairecontrols.h"
#include "pictures.h"
#include "windowfont.h"
#include "app/version.h"
#include "workingwindows.h"

#include "core/base/clock.h"
#include "core/maker/makertexts.h"
#include "core/maker/pictures.h"
#include "core/questionnaire/questionnaire.h"
#include "core/selection/sizing.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

const QString TMainForm::kVersionMessage = QStringLiteral("Версия программы ")
    + QString::fromUtf16(app::kProgramVersion) + QStringLiteral(". Дата создания ")
    + QString::fromUtf16(app::kReleaseDate);

namespace {
constexpr int kClientWidth = 953;
constexpr int kClientHeight = 425;

// The product families the program sizes: the picture of the map that shows each (its
// family's picture) and opens the selection window in its mode, and the menu item that
// opens it too.
struct Family {
    core::SelectionMode mode;
    const char* image;
    const char* menuItem;
};

const Family kFamilies[] = {
    {core::SelectionMode::Hydroelevator, "Image5", "N12"},
    {core::SelectionMode::ControlValve, "Image1", "N13"},
    {core::SelectionMode::MixingValve, "Image4", "N14"},
    {core::SelectionMode::Regulator, "Image10", "N27"},
};

// Each picture shows the product whose caption stands to its right.
struct Picture {
    const char* image;
    QString file;
    bool stretch;
};

// Every picture of the map: the other products' by name, the families' by their family.
QList<Picture> pictures()
{
    const struct {
        const char* image;
        const char* name;
        bool stretch;
    } products[] = {
        {"Image2", "temperature_controller", false},
        {"Image6", "plate_exchanger", false},
        {"Image8", "mesh_filter", false},
        {"Image3", "control_cabinet", false},
        {"Image11", "mud_separator", false},
        {"Image12", "block_heat_point", true},
        {"Image7", "ball_valve", false},
        {"Image9", "check_valve", false},
    };
    QList<Picture> all;
    for (const auto& p : products)
        all.append({p.image, core::screenPicturePath(QString::fromLatin1(p.name)), p.stretch});
    for (const Family& f : kFamilies)
        all.append({f.image, core::screenPicturePath(core::familyPictureName(f.mode)), false});
    return all;
}

// The pictures are read on another thread while the window's controls and fonts are made.
std::unique_ptr<app::PicturesAhead> readPicturesAhead()
{
    QStringList files;
    for (const Picture& p : pictures())
        files << p.file;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::make_unique<app::PicturesAhead>(files, screen ? screen->devicePixelRatio() : 1.0);
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent), m_picturesAhead(readPicturesAhead()), ui(std::make_unique<Ui::TMainForm>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("MainForm"));
    app::applyWindowFont(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    ui->centralwidget->setAutoFillBackground(true);
    ui->centralwidget->setPalette(pal);

    // Submenus carry their name on the menu and on its action.
    for (QMenu* menu : {ui->N1, ui->N3, ui->N4, ui->hhhhhhh1})
        menu->menuAction()->setObjectName(menu->objectName());
    ui->N5->setVisible(false);
    ui->N10->setVisible(false);

    // The customer objects, before the help menu.
    auto* objectsMenu = new QMenu(QStringLiteral("&Объекты"), ui->MainMenu1);
    objectsMenu->setObjectName(QStringLiteral("NObjectsMenu"));
    objectsMenu->menuAction()->setObjectName(objectsMenu->objectName());
    auto* objects = objectsMenu->addAction(QStringLiteral("Объекты…"));
    objects->setObjectName(QStringLiteral("NObjects"));
    objects->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    auto* priceList = objectsMenu->addAction(QStringLiteral("Прайс-лист…"));
    priceList->setObjectName(QStringLiteral("NPriceList"));
    objectsMenu->addSeparator();
    auto* storeSettings = objectsMenu->addAction(QStringLiteral("Настройки базы…"));
    storeSettings->setObjectName(QStringLiteral("NStoreSettings"));
    auto* moveToServer = objectsMenu->addAction(QStringLiteral("Перенести в базу на сервере…"));
    moveToServer->setObjectName(QStringLiteral("NMoveToServer"));
    ui->MainMenu1->insertMenu(ui->hhhhhhh1->menuAction(), objectsMenu);
    connect(objects, &QAction::triggered, this, &TMainForm::NObjectsClick);
    connect(priceList, &QAction::triggered, this, &TMainForm::NPriceListClick);
    connect(storeSettings, &QAction::triggered, this, &TMainForm::NStoreSettingsClick);
    connect(moveToServer, &QAction::triggered, this, &TMainForm::NMoveToServerClick);

    setUpCaptions(); // places the regulator's picture too
    setUpPictures();
    setUpStatusBar();

    app::setUpClientArea(this, QSize(kClientWidth, kClientHeight));
    app::setUpKeyboard(this); // F10 and the Alt key reach the menu

    connect(ui->N9, &QAction::triggered, this, &TMainForm::N9Click);
    for (const Family& family : kFamilies) {
        auto* item = findChild<QAction*>(QString::fromLatin1(family.menuItem));
        Q_ASSERT(item);
        connect(item, &QAction::triggered, this, [this, mode = family.mode] { m_windows->openSelection(mode); });
    }
    // Each questionnaire opens by its menu item, named in the questionnaires' table.
    for (const core::QuestionnaireKind kind : core::questionnaireKinds())
        connect(findChild<QAction*>(app::panelControls(kind).menuItem), &QAction::triggered, this,
                [this, kind] { m_windows->openQuestionnaire(kind); });
    connect(ui->N44, &QAction::triggered, this, &TMainForm::N44Click);
    connect(ui->N5, &QAction::triggered, this, &TMainForm::N5Click);
    connect(ui->N10, &QAction::triggered, this, &TMainForm::N10Click);
    connect(ui->N11, &QAction::triggered, this, &TMainForm::N11Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    Timer1->start();

    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::setWindows(app::WorkingWindows* windows, app::ObjectsLibrary* library)
{
    m_windows = windows;
    LabelCurrentObject->setText(library->currentCaption());
    connect(library, &app::ObjectsLibrary::currentObjectChanged, LabelCurrentObject, &QLabel::setText);
}

QLabel* TMainForm::statusPanel(int index) const
{
    return m_panels.value(index);
}

void TMainForm::showPictures()
{
    for (const Picture& p : pictures()) {
        auto* image = findChild<QLabel*>(QString::fromLatin1(p.image));
        Q_ASSERT(image);
        app::showPicture(image, p.file, p.stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio, m_picturesAhead.get());
        image->setAlignment(Qt::AlignCenter);
    }
}

void TMainForm::setUpPictures()
{
    showPictures();
    m_picturesAhead.reset(); // read once, for the first showing
    for (const Family& family : kFamilies) {
        auto* clickable = findChild<QLabel*>(QString::fromLatin1(family.image));
        clickable->installEventFilter(this);
        clickable->setCursor(Qt::PointingHandCursor);
    }
}

void TMainForm::setUpCaptions()
{
    QFont captionFont = app::windowFont(19);
    captionFont.setBold(true);
    captionFont.setItalic(true);
    QPalette red;
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    for (int i = 1; i <= 14; ++i) {
        auto* label = findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        Q_ASSERT(label);
        label->setFont(captionFont);
        label->setPalette(red);
        label->adjustSize();
        label->raise();
    }

    // The differential pressure regulator's caption stands in its three lines at the right
    // edge of the map, and its picture in the room the captions around leave it: after the
    // plate exchanger's caption, below the first line of its own, left of the other two and
    // above the mesh filter's caption. At the design's places the caption, in this font, runs
    // over the picture.
    constexpr int kEdgeMargin = 4;
    constexpr int kGap = 4;
    for (QLabel* line : {ui->Label10, ui->Label12, ui->Label13})
        line->move(kClientWidth - kEdgeMargin - line->width(), line->y());
    const auto textEnd = [](const QLabel* caption) {
        return caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
    };
    const QRect room = QRect(QPoint(textEnd(ui->Label5) + kGap, ui->Label10->geometry().bottom() + kGap),
                             QPoint(std::min(ui->Label12->x(), ui->Label13->x()) - kGap, ui->Label8->y() - kGap));
    QRect picture(QPoint(),
                  ui->Image10->size().scaled(room.size(), Qt::KeepAspectRatio).boundedTo(ui->Image10->size()));
    picture.moveCenter(room.center());
    ui->Image10->setGeometry(picture);
}

void TMainForm::setUpStatusBar()
{
    // Four sunken panels side by side, fixed widths, the last taking the rest of the bar.
    const int widths[] = {80, 80, 600};
    auto* panels = new QWidget(ui->StatusBar1);
    auto* row = new QHBoxLayout(panels);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    QFont panelFont = ui->StatusBar1->font();
    panelFont.setPixelSize(11);
    panels->setFont(panelFont);
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(panels);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            panel->setFixedWidth(widths[i]);
            row->addWidget(panel);
        } else {
            panel->setMinimumWidth(50);
            panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(panel, 1);
        }
        m_panels.append(panel);
    }
    // Below the four panels, the whole width: the customer object the work is kept with.
    LabelCurrentObject = new QLabel(QString::fromUtf16(app::kNoCurrentObject));
    LabelCurrentObject->setObjectName(QStringLiteral("LabelCurrentObject"));
    LabelCurrentObject->setFrameShape(QFrame::Panel);
    LabelCurrentObject->setFrameShadow(QFrame::Sunken);
    LabelCurrentObject->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    LabelCurrentObject->setFont(panelFont);
    auto* rows = new QWidget(ui->StatusBar1);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(panels);
    column->addWidget(LabelCurrentObject);
    panels->setFixedHeight(19);
    LabelCurrentObject->setFixedHeight(19);
    ui->StatusBar1->addWidget(rows, 1);
    ui->StatusBar1->setSizeGripEnabled(false);
    ui->StatusBar1->setContentsMargins(0, 0, 0, 0);
    ui->StatusBar1->setFixedHeight(2 * 19 + 2 + 2);
}

void TMainForm::FormCreate()
{
    m_panels[1]->setText(core::shortDate(core::now().date()));
    m_panels[2]->setText(core::makerText(QStringLiteral("slogan")));
    m_panels[3]->setText(QStringLiteral("Сайт Компании:  ") + core::makerText(QStringLiteral("site")));
}

void TMainForm::Timer1Timer()
{
    m_panels[0]->setText(core::longTime(core::now().time()));
}

bool TMainForm::event(QEvent* event)
{
    if (app::devicePixelRatioMayHaveChanged(event))
        showPictures(); // sharp again on the new screen
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && widget && widget->isEnabled()
            && widget->rect().contains(mouse->position().toPoint())) {
            for (const Family& family : kFamilies)
                if (watched->objectName() == QLatin1String(family.image))
                    m_windows->openSelection(family.mode);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // While a working window is open the main window is disabled, its close box included.
    if (!isEnabled() || (m_windows && !m_windows->mayClose())) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void TMainForm::N44Click()
{
    m_windows->openFeasibility();
}
void TMainForm::N5Click()
{
    m_windows->openFactoryInfo();
}
void TMainForm::N10Click()
{
    m_windows->openContacts();
}

void TMainForm::NObjectsClick()
{
    m_windows->openObjects();
}

void TMainForm::NPriceListClick()
{
    m_windows->openPriceList();
}

void TMainForm::NStoreSettingsClick()
{
    m_windows->openStoreSettings();
}

void TMainForm::NMoveToServerClick()
{
    if (m_moveToServer)
        m_moveToServer();
}

void TMainForm::N9Click()
{
    close();
}

void TMainForm::N11Click()
{
    app::showMessage(this, kVersionMessage);
}
