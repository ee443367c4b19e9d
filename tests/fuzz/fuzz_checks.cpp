// The check rules over a data file of any content, as `cfm check` runs them
// on a program file and on an author file: no crash, every problem of the
// problem model, at most kShownPerTag listed of each tag with the rest
// counted, the totals counting every one, and reports within the bounds of
// what they list.

#include "fuzzsupport.h"

#include "checks/checkreport.h"
#include "checks/filechecks.h"
#include "checks/issuecap.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void CheckBounded(const FileCheck& check)
{
    FUZZ_CHECK(check.readable);
    QHash<QString, qint64> listed;
    for (const CheckIssue& issue : check.issues) {
        FUZZ_CHECK(FindProblem(issue.tag).has_value());
        FUZZ_CHECK(issue.field.size() <= 33);
        FUZZ_CHECK(++listed[issue.tag] <= kShownPerTag);
    }
    qint64 notShown = 0;
    for (const NotShown& n : check.notShown) {
        FUZZ_CHECK(n.count > 0);
        FUZZ_CHECK(listed.value(n.tag) == kShownPerTag);
        notShown += n.count;
    }
    const CheckTotals totals = TotalsOf({check}, false);
    FUZZ_CHECK(totals.errors + totals.warnings + totals.infos == check.issues.size() + notShown);

    const QString text = TextReport({check}, false, false);
    FUZZ_CHECK(text.count(u'\n') == check.issues.size() + check.notShown.size() + 1);
    const QJsonDocument json = QJsonDocument::fromJson(JsonReport({check}, true));
    FUZZ_CHECK(json.isObject());
    const QJsonObject file = json.object()[QStringLiteral("files")].toArray().first().toObject();
    FUZZ_CHECK(file[QStringLiteral("issues")].toArray().size() == check.issues.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    FuzzWriteFile(QStringLiteral("FUZZ.qmb"), bytes);
    FuzzWriteFile(QStringLiteral("author.qmb"), bytes);
    const QDir dir(FuzzDirectory());
    CheckBounded(
        CheckProgramFile(dir.filePath(QStringLiteral("FUZZ.qmb")), 42, QDate(2026, 12, 25)));
    CheckBounded(CheckAuthorFile(dir.filePath(QStringLiteral("author.qmb")), QDate(2026, 12, 25)));
    return 0;
}
