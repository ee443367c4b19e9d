#pragma once

#include <QList>
#include <QtGlobal>

// The entry of a record's field table that holds the given member: the
// screens find a field's name, width, control and caption through it. A
// member missing from its table is a fault of the program, so it ends the
// run in every build.
template <typename Field, typename Member>
const Field& FieldOf(const QList<Field>& table, Member member)
{
    for (const Field& f : table) {
        if (f.field == member)
            return f;
    }
    qFatal("A record field is missing from its table");
}

// The entry of a table for a field's name in the file; nullptr when the
// field is not of that table's kind.
template <typename Field> const Field* EntryNamed(const QList<Field>& table, const QString& name)
{
    for (const Field& f : table) {
        if (f.name == name)
            return &f;
    }
    return nullptr;
}
