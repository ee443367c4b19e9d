#include "model/programrecord.h"

#include "namevalue/valueforms.h"

namespace {
QString S(const char* text)
{
    return QString::fromLatin1(text);
}
} // namespace

const QList<ProgramTextField>& ProgramTextFields()
{
    using R = ProgramRecord;
    static const QList<ProgramTextField> fields = {
        {S("SHORTDESC"), 20, &R::SHORTDESC, S("cfm3PShtDesc"), S("Short Description")},
        {S("MEDDESC"), 40, &R::MEDDESC, S("cfm3PMedDesc"), S("Medium Description")},
        {S("VERSION"), 10, &R::VERSION, S("cfm3PVer"), S("Program Version")},
        {S("ZIP1"), 8, &R::ZIP1, S("cfm3PZip1"), S("Zips, File 1")},
        {S("ZIP2"), 8, &R::ZIP2, S("cfm3PZip2"), S("Zips, File 2")},
        {S("ZIP3"), 8, &R::ZIP3, S("cfm3PZip3"), S("Zips, File 3")},
        {S("ZIP4"), 8, &R::ZIP4, S("cfm3PZip4"), S("Zips, File 4")},
        {S("ZIP5"), 8, &R::ZIP5, S("cfm3PZip5"), S("Zips, File 5")},
        {S("ZIP6"), 8, &R::ZIP6, S("cfm3PZip6"), S("Zips, File 6")},
        {S("VEND1"), 8, &R::VEND1, S("cfm3PVend1"), S("Vendor, File 1")},
        {S("VEND2"), 8, &R::VEND2, S("cfm3PVend2"), S("Vendor, File 2")},
        {S("VEND3"), 8, &R::VEND3, S("cfm3PVend3"), S("Vendor, File 3")},
        {S("VEND4"), 8, &R::VEND4, S("cfm3PVend4"), S("Vendor, File 4")},
        {S("VEND5"), 8, &R::VEND5, S("cfm3PVend5"), S("Vendor, File 5")},
        {S("VEND6"), 8, &R::VEND6, S("cfm3PVend6"), S("Vendor, File 6")},
        {S("SCREEN"), 8, &R::SCREEN, S("cfm3PScreen"), S("Screens")},
        {S("TEXTENV"), 15, &R::TEXTENV, S("cfm3PEnvText"), S("Environment (Text)")},
    };
    return fields;
}

const QList<ProgramNumberField>& ProgramSizeFields()
{
    using R = ProgramRecord;
    static const QList<ProgramNumberField> fields = {
        {S("SIZE1"), &R::SIZE1, S("cfm3PSize1")},      {S("SIZE2"), &R::SIZE2, S("cfm3PSize2")},
        {S("SIZE3"), &R::SIZE3, S("cfm3PSize3")},      {S("SIZE4"), &R::SIZE4, S("cfm3PSize4")},
        {S("SIZE5"), &R::SIZE5, S("cfm3PSize5")},      {S("SIZE6"), &R::SIZE6, S("cfm3PSize6")},
        {S("SSIZE"), &R::SSIZE, S("cfm3PScreenSize")}, {S("MEMSIZE"), &R::MEMSIZE, S("cfm3PMem")},
        {S("HDSIZE"), &R::HDSIZE, S("cfm3PHDSize")},
    };
    return fields;
}

const QList<ProgramFlagField>& ProgramEnvFields()
{
    using R = ProgramRecord;
    static const QList<ProgramFlagField> fields = {
        {S("ENVDOS"), &R::ENVDOS, S("cfm3PEDOS")},       {S("ENVWIN"), &R::ENVWIN, S("cfm3PEWin")},
        {S("ENVWIN95"), &R::ENVWIN95, S("cfm3PEWin95")}, {S("ENVOS2"), &R::ENVOS2, S("cfm3PEOS2")},
        {S("ENVOTHER"), &R::ENVOTHER, S("cfm3PEOther")},
    };
    return fields;
}

const QList<ProgramDateField>& ProgramDateFields()
{
    using R = ProgramRecord;
    static const QList<ProgramDateField> fields = {
        {S("ORIGDATE"), &R::ORIGDATE, S("cfm3PODate")},
        {S("CURDATE"), &R::CURDATE, S("cfm3PCDate")},
    };
    return fields;
}

const QList<ProgramClassField>& ProgramClassFields()
{
    using R = ProgramRecord;
    static const QList<ProgramClassField> fields = {
        {S("CLASS1"), &R::CLASS1, S("cfm3Class1")},
        {S("CLASS2"), &R::CLASS2, S("cfm3Class2")},
        {S("CLASS3"), &R::CLASS3, S("cfm3Class3")},
        {S("CLASS4"), &R::CLASS4, S("cfm3Class4")},
    };
    return fields;
}

const QList<ProgramSectionField>& ProgramSections()
{
    using R = ProgramRecord;
    static const QList<ProgramSectionField> fields = {
        {S("FIDDIZ"), &R::FIDDIZ, S("cfm3PFileidDiz"), S("File_id.Diz"), 45, 500, S("cmdFIDFmt")},
        {S("LONG"), &R::LONG, S("cfm3PLongDesc"), S("Long Desc."), 70, 5000, S("cmdLDFmt")},
        {S("KEYW"), &R::KEYW, S("cfm3PKeywords"), S("Keywords"), 70, 5000, S("cmdKWFmt")},
        {S("REG"), &R::REG, S("cfm3PRegistration"), S("Registration"), 70, 5000, S("cmdRegFmt")},
        {S("INST"), &R::INST, S("cfm3PInstall"), S("Installation"), 70, 5000, S("cmdInsFmt")},
        {S("VINST"), &R::VINST, S("cfm3PVInst"), S("Vendor Insts"), 70, 5000, S("cmdVIFmt")},
        {S("PERM"), &R::PERM, S("cfm3PPermiss"), S("Permissions"), 70, 5000, S("cmdPerFmt")},
    };
    return fields;
}

void ProgramRecord::Reset(qint16 classLevel, qint32 authorNumber)
{
    PLINK = authorNumber;
    CLASSLEVEL = classLevel;
    PROGRAM = QString(kProgramNameWidth, u' ');
    MAINTTYPE = QStringLiteral("A");
    MAINTDATE = NoDate();
    MAINTCOMMENT = QString(kMaintCommentWidth, u' ');
    for (const ProgramDateField& f : ProgramDateFields())
        this->*f.field = NoDate();
    for (const ProgramTextField& f : ProgramTextFields())
        this->*f.field = QString(f.width, u' ');
    for (const ProgramNumberField& f : ProgramSizeFields())
        this->*f.field = 0;
    for (const ProgramFlagField& f : ProgramEnvFields())
        this->*f.field = kFalse;
    HDREQ = kFalse;
    for (const ProgramClassField& f : ProgramClassFields())
        this->*f.field = 0;
    for (const ProgramSectionField& f : ProgramSections())
        (this->*f.field).Reset();
}
