/*
 * Works out which boxes of the author and program screens need a note, by running the readers that
 * Update uses on the same text. Each screen has a list that pairs a control with its note
 * function, and both the single-box and the whole-screen queries go through it. The author number
 * box stands apart because its note also needs the number kept.
 */
#include "marks/screenmarks.h"

#include "forms/boxreading.h"
#include "forms/formvalues.h"
#include "model/authorrecord.h"
#include "model/programcontrols.h"
#include "model/programrecord.h"

#include <functional>

namespace {

using NoteOf = std::function<QString(const QString& text)>;

struct MarkedBox
{
    QString control;
    NoteOf note;
};

NoteOf DateNote()
{
    return [](const QString& text) { return ReadDateBox(text).note; };
}

NoteOf TextNote(int width)
{
    // The width is captured by value, because the function is stored in a list that outlives this
    // call.
    return [width](const QString& text) { return ReadTextBox(text, width).note; };
}

const QList<MarkedBox>& AuthorBoxes()
{
    // Built on the first call and kept for the life of the program, so the note functions must not
    // depend on a particular screen or session.
    static const QList<MarkedBox> boxes = [] {
        // The number box's note depends on the number kept: see AuthorBoxNote.
        QList<MarkedBox> list;
        for (const AuthorDateField& f : AuthorDateFields())
            list.append({f.control, DateNote()});
        for (const AuthorTextField& f : AuthorTextFields())
            list.append({f.control, TextNote(f.width)});
        return list;
    }();
    return boxes;
}

const QList<MarkedBox>& ProgramBoxes()
{
    namespace C = ProgramControls;
    static const QList<MarkedBox> boxes = [] {
        QList<MarkedBox> list;
        // The order of appending is the order in which MarksOf returns the marks.
        list.append({C::Prog, [](const QString& text) { return ReadProgramNameBox(text).note; }});
        list.append({C::RevDate, DateNote()});
        list.append({C::RevReason, TextNote(kMaintCommentWidth)});
        for (const ProgramTextField& f : ProgramTextFields())
            list.append({f.control, TextNote(f.width)});
        for (const ProgramDateField& f : ProgramDateFields())
            list.append({f.control, DateNote()});
        for (const ProgramNumberField& f : ProgramSizeFields())
            list.append({f.control, [](const QString& text) { return ReadSizeBox(text).note; }});
        for (const ProgramSectionField& f : ProgramSections()) {
            // The result of FindProgramField is used without a check, so each section in the table
            // must carry a name it knows.
            const int capacity = Facts(*FindProgramField(f.name)).capacity;
            const int width = f.width;
            const bool diz = f.name == NameOf(ProgramField::FIDDIZ);
            // Capacity, width and kind are copied in, as the loop's variables are gone when the
            // note is asked for. The File_id.Diz box alone gets the extra code page 437 check.
            list.append({f.control, [capacity, width, diz](const QString& text) {
                             return diz ? DizBoxNote(text, capacity, width)
                                        : SectionBoxNote(text, capacity, width);
                         }});
        }
        return list;
    }();
    return boxes;
}

QString NoteFor(const QList<MarkedBox>& boxes, const QString& control, const QString& text)
{
    // A control that is not in the list gets an empty note, the same answer as a box with nothing
    // to tell.
    for (const MarkedBox& box : boxes) {
        if (box.control == control)
            return box.note(text);
    }
    return QString();
}

QList<BoxMark> MarksOf(const QList<MarkedBox>& boxes, const FormValues& screen)
{
    QList<BoxMark> marks;
    for (const MarkedBox& box : boxes) {
        // A control absent from the screen's values reads as empty text and is judged as an empty
        // box.
        if (const QString note = box.note(screen.Text(box.control)); !note.isEmpty())
            marks.append({box.control, note});
    }
    return marks;
}

} // namespace

QString AuthorBoxNote(const QString& control, const QString& text, qint32 keptNumber)
{
    // Must come before the list lookup, which does not know this box and would find nothing to
    // say.
    if (control == kAuthorNumberControl)
        return ReadAuthorNumberBox(text, keptNumber).note;
    return NoteFor(AuthorBoxes(), control, text);
}

QString ProgramBoxNote(const QString& control, const QString& text)
{
    return NoteFor(ProgramBoxes(), control, text);
}

QList<BoxMark> AuthorScreenMarks(const FormValues& screen, qint32 keptNumber)
{
    QList<BoxMark> marks;
    if (QString note =
            AuthorBoxNote(kAuthorNumberControl, screen.Text(kAuthorNumberControl), keptNumber);
        !note.isEmpty())
        marks.append({kAuthorNumberControl, note});
    // The number box's mark, if there is one, comes first, followed by the dates and then the
    // texts.
    return marks + MarksOf(AuthorBoxes(), screen);
}

QList<BoxMark> ProgramScreenMarks(const FormValues& screen)
{
    return MarksOf(ProgramBoxes(), screen);
}
