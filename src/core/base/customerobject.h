#pragma once
// A customer object as the documents take it (its name, address, customer and contact), and
// the one rule by which a text field takes a field of the current object when its window
// opens: the questionnaires and the study say which of their fields take which (questionnaire.h,
// teoinputs.h).

#include <QString>

#include <optional>

namespace core {

struct CustomerObject {
    QString name;
    QString address;
    QString customer;
    QString contact;
    friend bool operator==(const CustomerObject&, const CustomerObject&) = default;
};

// A field of a customer object.
enum class ObjectField { Name, Address, Customer, Contact };

QString objectField(const CustomerObject& object, ObjectField field);

// What a text field that takes a field of the current object shows when its window opens.
// It takes the object's value (its sample text, the text it started with, where no object is
// current or the object's field is empty) while it holds no value of the user's own: its
// sample, nothing, or what was filled in last (`filled`, empty for nothing). None: the field
// holds what the user typed and keeps it.
std::optional<QString> objectFieldText(const QString& shown, const QString& sample, const QString& filled,
                                       const std::optional<QString>& objectValue);

} // namespace core
