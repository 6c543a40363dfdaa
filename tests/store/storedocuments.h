#pragma once
// Documents of each kind as the windows hand them over to the store: every input under its
// key, list choices with their item and text, and the result lines. The store keeps the
// inputs as text and never reads them.

#include "store/objectstore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace storetest {

inline QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

inline store::DocumentContent selectionDocument()
{
    store::DocumentContent doc;
    doc.kind = QStringLiteral("selection");
    doc.title = QStringLiteral("Подбор ТВУ");
    doc.inputs = jsonText(QJsonObject{
        {QStringLiteral("mode"), QStringLiteral("ControlValve")},
        {QStringLiteral("SupplyTemperature"), QJsonObject{{QStringLiteral("text"), QStringLiteral("150")}}},
        {QStringLiteral("InletPressure"),
         QJsonObject{{QStringLiteral("text"), QStringLiteral("6,0")},
                     {QStringLiteral("item"), 1},
                     {QStringLiteral("itemText"), QStringLiteral("кгс/см2")}}},
    });
    doc.lines = {QStringLiteral("Расход сетевой воды = 5,00 т/час"), QString(),
                 QStringLiteral("Вам подходит ТВУ-25/17 Kvy= 6,30 \"авторитет\" =0,87")};
    return doc;
}

inline store::DocumentContent questionnaireDocument()
{
    store::DocumentContent doc;
    doc.kind = QStringLiteral("questionnaire");
    doc.title = QStringLiteral("Опросный лист ИТП");
    doc.inputs = jsonText(QJsonObject{{QStringLiteral("kind"), QStringLiteral("IndividualHeatPoint")},
                                      {QStringLiteral("Edit1"), QStringLiteral("ООО \"Тепло\"; 'кавычки' -- и %_")}});
    return doc;
}

inline store::DocumentContent feasibilityDocument()
{
    store::DocumentContent doc;
    doc.kind = QStringLiteral("feasibility");
    doc.title = QStringLiteral("ТЭО: г. Город ул. Улица д. 10");
    doc.inputs = jsonText(QJsonObject{{QStringLiteral("GcalPrice"), 1606.29},
                                      {QStringLiteral("HeatingDays"), 214},
                                      {QStringLiteral("HeatingNightSetback"), true},
                                      {QStringLiteral("DiscountRate"), 12.0}});
    doc.lines = {QStringLiteral("Срок окупаемости 1,48 лет")};
    return doc;
}

} // namespace storetest
