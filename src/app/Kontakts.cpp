#include "Kontakts.h"
#include "ui_Kontakts.h"

#include "clientarea.h"
#include "keyboard.h"

#include "core/maker/makertexts.h"

namespace {
constexpr int kInitialWidth = 756;
constexpr int kInitialHeight = 480;
} // namespace

TKontakt::TKontakt() : ui(std::make_unique<Ui::TKontakt>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("Kontakt"));
    setWindowTitle(QStringLiteral("Контакты"));
    app::applyWindowFont(this);
    // Resizable border, only the close box in the title bar. The memos are placed, not
    // laid out, so they keep their size when the window is resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    app::setUpClientArea(this, QSize(kInitialWidth, kInitialHeight), app::Border::Resizable);

    ui->Memo1->setPlainText(core::makerText(QStringLiteral("contacts")));
    ui->Memo2->setPlainText(core::makerText(QStringLiteral("representations")));
    for (QPlainTextEdit* memo : {ui->Memo1, ui->Memo2})
        memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    app::setUpKeyboard(this);
}

TKontakt::~TKontakt() = default;
