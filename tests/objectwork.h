#pragma once
// Work kept with customer objects in the window tests: inputs typed and chosen in a window as a
// user does, the network of the worked control-valve example, an object with a document of every
// kind kept as the user keeps them, and the commercial proposal's window opened from the objects
// window.

#include "app/Objects.h"
#include "app/Proposal.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace testsupport {

// An input of a window: an edit's text, or a list's item.
struct Typed {
    const char* control;
    QString text;  // an edit's text
    int item = -1; // or a list's item
};

// A network of the worked control-valve example: 150/70, 0,5, 6/3, 1,5, each in the first unit
// of its list.
inline const QList<Typed> kNetwork{{"Edit1", QStringLiteral("6")},   {"ComboBox2", {}, 1},
                                   {"Edit2", QStringLiteral("3")},   {"ComboBox3", {}, 1},
                                   {"Edit3", QStringLiteral("150")}, {"Edit4", QStringLiteral("70")},
                                   {"Edit5", QStringLiteral("0,5")}, {"ComboBox4", {}, 1},
                                   {"Edit6", QStringLiteral("1,5")}, {"ComboBox1", {}, 1}};

inline void fill(QWidget* window, const QList<Typed>& inputs)
{
    for (const Typed& input : inputs) {
        if (input.item >= 0)
            choose(child<QComboBox>(window, QString::fromLatin1(input.control)), input.item);
        else
            type(child<QLineEdit>(window, QString::fromLatin1(input.control)), input.text);
    }
}

inline void saveByKeyboard(QWidget* window)
{
    QTest::keySequence(window, QKeySequence::Save);
}

// Keeps with the current object (the fixture chooses it when asked) a sizing of each family on
// the worked network, the three order sheets and a study of both systems: eight documents.
inline void keepEveryKind(ProgramFixture& fixture)
{
    for (const char* command : {"N12", "N13", "N14", "N27"}) {
        QWidget* window = fixture.open(QString::fromLatin1(command));
        fill(window, kNetwork);
        if (QLatin1String(command) == QLatin1String("N27"))
            fill(window, {{"ComboBox5", {}, 1}, {"ComboBox6", {}, 1}});
        saveByKeyboard(window);
        window->close();
    }
    for (const char* command : {"N35", "N36", "N2"}) {
        QWidget* window = fixture.open(QString::fromLatin1(command));
        saveByKeyboard(window);
        window->close();
    }
    QWidget* study = fixture.open(QStringLiteral("N44"));
    fill(study, {{"ComboBox3", {}, 3}, {"ComboBox4", {}, 1}, {"ComboBox1", {}, 1}});
    saveByKeyboard(study);
    fixture.messages.choiceAnswers = {1}; // no blank file
    study->close();
}

// The objects window, the object of its first row chosen.
inline TObjectsForm* openObjects(ProgramFixture& fixture)
{
    if (QWidget* open = fixture.program->windows->openWindow())
        open->close();
    auto* objects = fixture.open<TObjectsForm>(QStringLiteral("NObjects"));
    if (!objects)
        qFatal("the objects window did not open");
    child<QTableView>(objects, QStringLiteral("ObjectList"))->selectRow(0);
    return objects;
}

// Ticks every row of the proposal's table that is not ticked (the questionnaires too),
// as the user clicks them; those that cannot go in stay as they are.
inline void tickEveryRow(TProposalForm* proposal)
{
    auto* table = child<QTableWidget>(proposal, QStringLiteral("SpecificationTable"));
    for (int row = 0; row < table->rowCount(); ++row)
        if (auto* tick = qobject_cast<QCheckBox*>(table->cellWidget(row, 0)); tick && !tick->isChecked())
            click(tick);
}

// "Коммерческое предложение" of the objects window: the proposal's window of the object chosen
// there (that of the first row where `objects` is none), every row ticked where `tickAll` says so.
inline TProposalForm* openProposal(ProgramFixture& fixture, bool tickAll = true, TObjectsForm* objects = nullptr)
{
    if (!objects)
        objects = openObjects(fixture);
    QTest::mouseClick(child<QPushButton>(objects, QStringLiteral("ButtonProposal")), Qt::LeftButton);
    auto* proposal = qobject_cast<TProposalForm*>(fixture.program->windows->openWindow());
    if (!proposal)
        qFatal("the proposal window did not open");
    waitForActive(proposal);
    if (tickAll)
        tickEveryRow(proposal);
    return proposal;
}

} // namespace testsupport
