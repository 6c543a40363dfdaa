#pragma once
// The order questionnaires as sheets: one frame shared by the three questionnaires (title,
// date line, customer heading, the questionnaire's own rows, the customer's free text and
// the closing line that tells where to send the form), filled from the controls of the
// questionnaire's panel.

#include "reportsheet.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace core {

enum class QuestionnaireKind { IndividualHeatPoint, BlockHeatPoint, PlateHeatExchanger };

// The caption of the questionnaire window showing a questionnaire.
QString questionnaireCaption(QuestionnaireKind kind);

// What a sheet reads from its panel, every control by its name: the text of an edit or the
// shown text of a list, the chosen index of a list, the state of a check box; the lines of
// the text area as the area shows them; the moment of filling.
struct QuestionnaireAnswers {
    QHash<QString, QString> texts;
    QHash<QString, int> chosen;
    QHash<QString, bool> checked;
    QStringList freeText;
    QDateTime filledAt;

    QString text(const QString& control) const { return texts.value(control); }
    bool isChecked(const QString& control) const { return checked.value(control, false); }
};

struct QuestionnaireParams {
    QString sheetName;
    QString title;
    QStringList requiredLists; // lists that must hold a real choice (index > 0)
    QString textArea;          // the panel's free-text area
    int firstFreeTextRow;      // 1-based row of the first free-text line
    int footerRowBase;         // closing line in row footerRowBase + number of free-text lines
};

const QuestionnaireParams& questionnaireParams(QuestionnaireKind kind);

// The message of a generate button when a required list still shows its prompt.
extern const QString kNotAllItemsChosen;

// True when every required list of the questionnaire holds a real choice.
bool allListsChosen(QuestionnaireKind kind, const QuestionnaireAnswers& answers);

// "Дата заполнения dd.MM.yyyy время заполнения H:mm:ss".
QString questionnaireDateLine(const QDateTime& moment);

// The closing line of every questionnaire sheet, in capitals, with the maker's fax number
// and questionnaire e-mail address.
QString questionnaireClosingLine();

// The filled sheet. The required lists are not checked here (see allListsChosen).
ReportSheet buildQuestionnaireSheet(QuestionnaireKind kind, const QuestionnaireAnswers& answers);

} // namespace core
