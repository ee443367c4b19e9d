/*
 * Builds the help text of a box from the field facts. FieldHelpFor turns a control's name into the
 * facts of the field it shows, HelpOf puts title, description and form together as three
 * paragraphs, and FormOf words the form by the field's kind. Only text fields need TextExample,
 * since the other kinds have their wording in FormOf itself.
 */
#include "model/fieldhelp.h"

#include "model/fields.h"
#include "model/programcontrols.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {
// Examples of what a text field holds, as an author would type it. The
// other kinds take theirs from their form.
QString TextExample(const QString& name)
{
    // One table serves both files because no field name occurs in both. The match is exact, so the
    // author's ZIP is answered here while ZIP1 to ZIP6 fall through to the range checks below.
    static const QHash<QString, QString> examples = {
        {NameOf(AuthorField::UPDATEREASON), u"New address"_s},
        {NameOf(AuthorField::FIRSTNAME), u"Ann"_s},
        {NameOf(AuthorField::LASTNAME), u"Lee"_s},
        {NameOf(AuthorField::COMPANY), u"Lee Software"_s},
        {NameOf(AuthorField::ADDRESS1), u"12 Harbour Road"_s},
        {NameOf(AuthorField::ADDRESS2), u"Suite 4"_s},
        {NameOf(AuthorField::CITY), u"Springfield"_s},
        {NameOf(AuthorField::STATE), u"IL"_s},
        {NameOf(AuthorField::ZIP), u"62701"_s},
        {NameOf(AuthorField::COUNTRY), u"USA"_s},
        {NameOf(AuthorField::COUNTRYCODE), u"U"_s},
        {NameOf(AuthorField::TELEPHONE), u"217 555 0142"_s},
        {NameOf(AuthorField::FAX), u"217 555 0143"_s},
        {NameOf(AuthorField::BBS), u"217 555 0199"_s},
        {NameOf(AuthorField::CIS), u"71234,567"_s},
        {NameOf(AuthorField::EMAIL), u"ann@example.com"_s},
        {NameOf(AuthorField::URL), u"http://www.example.com/"_s},
        {NameOf(AuthorField::APROVCOMT), u"Best of 1995"_s},
        {NameOf(ProgramField::PROGRAM), u"ADDRBOOK"_s},
        {NameOf(ProgramField::MAINTCOMMENT), u"Version 2.1"_s},
        {NameOf(ProgramField::SHORTDESC), u"Address book"_s},
        {NameOf(ProgramField::MEDDESC), u"Address book with phone dialer"_s},
        {NameOf(ProgramField::VERSION), u"2.1"_s},
        {NameOf(ProgramField::SCREEN), u"ADDRSCR"_s},
        {NameOf(ProgramField::TEXTENV), u"DOS 3.3+"_s},
    };
    if (const auto it = examples.constFind(name); it != examples.cend())
        return *it;
    // The six distribution files and their vendor entries.
    const std::optional<ProgramField> field = FindProgramField(name);
    // The range test relies on ZIP1 to ZIP6 standing next to each other in ProgramField, as VEND1
    // to VEND6 do for the test after it.
    if (field && *field >= ProgramField::ZIP1 && *field <= ProgramField::ZIP6)
        return u"ADDRB21"_s;
    if (field && *field >= ProgramField::VEND1 && *field <= ProgramField::VEND6)
        return u"ALL"_s;
    // An empty answer makes FormOf leave out the example sentence.
    return QString();
}

// How much the field holds and in what form, with an example.
QString FormOf(const FieldFacts& f)
{
    switch (f.kind) {
    case FieldKind::WholeNumber:
        return u"A whole number, such as 417."_s;
    case FieldKind::Date:
        return u"A date, month/day/year, such as 9/1/1996; left empty for none."_s;
    case FieldKind::Text: {
        // COUNTRY gives "Up to 15 characters (the file keeps 20)."; a box that takes the whole
        // width gets the short wording.
        QString form =
            f.maxTyped < f.width
                ? u"Up to %1 characters (the file keeps %2)."_s.arg(f.maxTyped).arg(f.width)
                : u"Up to %1 characters."_s.arg(f.width);
        if (const QString example = TextExample(f.name); !example.isEmpty())
            form += u" For example: %1"_s.arg(example);
        return form;
    }
    case FieldKind::Flag:
        return u"Checked for yes, clear for no; Space switches it."_s;
    case FieldKind::RevisionType:
        return u"One of Add, Maintain, Update and Delete; the arrow keys move between them."_s;
    case FieldKind::Size:
        return u"A number, with a decimal point if need be, such as 350 or 412.5."_s;
    case FieldKind::Class:
        return u"One class of the publisher's list: type its code (such as 200) or the start "
               u"of its name to find it."_s;
    case FieldKind::Section:
        // The three arguments fill the places in order: FIDDIZ reads 10 lines, 45 characters a
        // line, 500 characters in the box.
        return u"Up to %1 lines of up to %2 characters; the box takes up to %3 characters. "
               u"Format joins the lines into paragraphs and cuts them to fit."_s.arg(f.capacity)
                   .arg(f.width)
                   .arg(f.maxTyped);
    }
    return QString();
}

QString HelpOf(const FieldFacts& f)
{
    // The tab is named only when it adds something: "Short Description (General tab)", but plain
    // "File_id.Diz" for a section, whose label is its tab, and plain "First Name" on the author
    // screen, which has no tabs.
    const QString title =
        f.tab.isEmpty() || f.tab == f.label ? f.label : u"%1 (%2 tab)"_s.arg(f.label, f.tab);
    return title + u"\n\n"_s + f.description + u"\n\n"_s + FormOf(f);
}
} // namespace

QString FieldHelpFor(const QString& control)
{
    // CLASSLEVEL has no control, so its facts hold an empty name; without this test an empty
    // argument would match it and return its help.
    if (control.isEmpty())
        return QString();
    // The four option buttons of the revision type show one field; the
    // field model names the first.
    namespace C = ProgramControls;
    if (control == C::RevMaint || control == C::RevUpdate || control == C::RevDelete)
        return FieldHelpFor(C::RevAdd);
    // Pointers are listed so that neither list is copied into the loop.
    for (const QList<FieldFacts>* facts : {&AuthorFieldFacts(), &ProgramFieldFacts()}) {
        for (const FieldFacts& f : *facts) {
            if (f.control == control)
                return HelpOf(f);
        }
    }
    return QString();
}
