/*
 * Fills the class table and translates between a stored code and a list position. The entries and
 * their parsed codes are built together and share one index, which the lookup by code relies on.
 */
#include "classes/classtable.h"

#include "core/messenger.h"
#include "namevalue/numbers.h"

const ClassTable& LevelOneTable()
{
    // A function-local static is built on the first call, and later calls get the same table.
    static const ClassTable table = [] {
        ClassTable t;
        qint16 count = 0;
        SilentMessenger silent; // level 1 always builds
        t.BuildClasses(1, count, silent);
        return t;
    }();
    return table;
}

bool ClassTable::BuildClasses(qint16 level, qint16& count, Messenger& messenger)
{
    if (level != 1) {
        messenger.Show(QStringLiteral("Building classes - level not supported"));
        return false;
    }
    entries_ = LevelOneClasses();
    codes_.clear();
    for (const QString& entry : entries_)
        codes_.append(ParseWhole(entry.left(4)));
    count = static_cast<qint16>(entries_.size());
    return true;
}

QString ClassTable::CodeForPosition(int position) const
{
    // A position outside the list counts as 0, so -1 gives the code of the first entry.
    if (position < 0 || position >= entries_.size())
        position = 0;
    if (entries_.isEmpty())
        return QStringLiteral("   0");
    return entries_.at(position).left(4);
}

int ClassTable::PositionForCode(const QString& value) const
{
    const std::optional<qint32> code = ParseWhole(value);
    if (!code)
        return 0;
    int found = 0;
    // The loop runs to the end, so of two entries with equal codes the later one would win.
    for (int i = 0; i < codes_.size(); ++i) {
        if (codes_.at(i) == code)
            found = i;
    }
    return found;
}
