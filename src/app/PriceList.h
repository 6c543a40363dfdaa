#pragma once
// The price list window: the maker's prices as the objects database keeps them (the latest
// import), and the import of a new version from the sales department's workbook (.xlsx) or
// .csv file.

#include "app/workingwindow.h"
#include "core/documents/pricelist.h"

#include <QMainWindow>

class QLabel;
class QPushButton;
class QTableWidget;

namespace app {
class ObjectsLibrary;
}

class TPriceListForm : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    explicit TPriceListForm(app::ObjectsLibrary* library);
    ~TPriceListForm() override;

    // Shows the latest version of the list.
    void FormShow() override;

    // "Импорт прайс-листа…": the file chosen in the open dialog read; a file that cannot be
    // read is refused with its name and why; rows that cannot be read are listed by their
    // numbers and nothing is imported unless the user accepts the rest; the list imported is
    // kept as the next version and shown.
    void ButtonImportPricesClick();

private:
    void showList(const core::PriceList& list);

    app::ObjectsLibrary* m_library;
    QString m_lastFile;

    QTableWidget* PriceTable = nullptr;
    QPushButton* ButtonImportPrices = nullptr;
    QLabel* LabelPriceListDate = nullptr;
    QPushButton* ButtonExit = nullptr;
};
