#pragma once
// The line edits of a window that take a field of the current object when the window opens
// (the questionnaires' customer and object, the study's object name): each with the field it
// takes, its sample (its text when the window was made) and what was filled in last, by the
// one rule of core/base/customerobject.h. Which edit takes which field is the core's
// (questionnaire.h, teoinputs.h) through the window's control table.

#include "core/base/customerobject.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace app {

class ObjectFilledEdit {
public:
    ObjectFilledEdit(QLineEdit* edit, core::ObjectField field);

    // The window opens with `object` current (none: none is): the edit shows the object's
    // field, or its sample, where it holds no value of the user's own.
    void take(const std::optional<core::CustomerObject>& object);
    // A kept document has been put into the window: what the edit shows is the document's,
    // and counts as filled in where it is the field of the object current now.
    void documentShown(const std::optional<core::CustomerObject>& object);

    QLineEdit* edit() const { return m_edit; }
    const QString& sample() const { return m_sample; }

private:
    QLineEdit* m_edit;
    core::ObjectField m_field;
    QString m_sample;
    QString m_filled;
};

} // namespace app
