#pragma once
// The commercial proposal window: the table of the current object's proposal (a row
// per kept document, each sizing with its model, quantity and price, edited in place), the
// discount, VAT, validity, terms and the manager who signs it; "Сформировать" gives the offer
// its number, keeps it with the object and hands its workbook over, "Сохранить PDF…" writes it
// as a PDF. A kept proposal opened again shows what it printed, and prints the same offer.

#include "app/workingwindow.h"
#include "core/documents/proposal.h"

#include <QMainWindow>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace app {
class ObjectsLibrary;
}

class TProposalForm : public QMainWindow, public app::WorkingWindow {
    Q_OBJECT
public:
    explicit TProposalForm(app::ObjectsLibrary* library);
    ~TProposalForm() override;

    // How the windows break long lines: the proposal's sheets break them so.
    void setLineWraps(core::ProposalLineWraps wraps) { m_wraps = std::move(wraps); }

    // A new proposal of the current object: its documents' latest versions, the current
    // prices, the terms and the manager of the user's settings. False (the user told why)
    // when the object's documents cannot be read.
    bool startNew();
    // A kept proposal: its rows with the versions, models, quantities and prices it printed,
    // its terms and its number.
    void showDocument(const core::KeptDocument& document) override;
    // "Распечатать" of the objects window: the offer shown again, as it was formed.
    void printDocument() override;

    // Handlers.
    void ButtonMakeProposalClick();
    void ButtonProposalPdfClick();

private:
    // The rows and terms as the window holds them now, read as a proposal (numberless); none,
    // the user told why and taken to the field, where a field holds no allowed value.
    std::optional<core::KeptProposal> proposalOfWindow();
    // A new offer of what the window holds: its number given, kept with the object; none (the
    // user told why) when it cannot be.
    std::optional<core::KeptProposal> form();
    // The workbook's sheets of an offer formed; none (the user told why) when they cannot be made.
    std::optional<QList<core::ReportSheet>> sheetsOf(const core::KeptProposal& proposal);
    // Reads the documents of the current object (the latest version of each; or the versions a
    // kept proposal names).
    bool readDocuments(const core::KeptProposal* kept);
    void showRows();
    void showRow(int row);
    void showTotals();
    void showTerms(const core::ProposalTerms& terms);
    void showFormed();
    void keepSettings(const core::ProposalTerms& terms) const;

    app::ObjectsLibrary* m_library;
    core::ProposalLineWraps m_wraps;
    qint64 m_object = 0;
    core::ProposalObject m_objectFields;
    core::PriceList m_prices;
    QList<core::ProposalDocument> m_documents;
    QList<core::OfferRow> m_rows;
    // The offer last formed in the window, or the kept one it shows.
    std::optional<core::KeptProposal> m_formed;
    QString m_lastPdf;
    bool m_filling = false;

    QLabel* LabelProposal = nullptr;
    QLabel* LabelPrices = nullptr;
    QTableWidget* SpecificationTable = nullptr;
    QLineEdit* EditDiscount = nullptr;
    QLineEdit* EditVat = nullptr;
    QLineEdit* EditValidDays = nullptr;
    QPlainTextEdit* MemoTerms = nullptr;
    QLineEdit* EditManager = nullptr;
    QLineEdit* EditManagerPosition = nullptr;
    QLineEdit* EditManagerPhone = nullptr;
    QLineEdit* EditManagerEmail = nullptr;
    QLabel* LabelTotals = nullptr;
    QPushButton* ButtonMakeProposal = nullptr;
    QPushButton* ButtonProposalPdf = nullptr;
    QPushButton* ButtonExit = nullptr;
};
