/*
 * Answers a view's questions from a list of rows held in memory, with a hash from file name to
 * list position beside it that each change to the list has to keep in step. A batch of rows goes
 * through Keep, which moves its texts into this model's memory, and then through Put, which
 * replaces or appends by file name. What a cell shows or sorts by comes from the column functions,
 * called afresh on each request. The filter model sits between this model and a view and reads the
 * rows directly instead of asking for cell data.
 */
#include "programlist/programlistmodel.h"

#include "programlist/programcolumns.h"

int ProgramListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ProgramListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ProgramColumns().size());
}

QVariant ProgramListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columnCount())
        return {};
    const ProgramRow& row = rows_[index.row()];
    const ProgramColumn column = ProgramColumns()[index.column()].column;
    switch (role) {
    case Qt::DisplayRole:
        return ColumnText(row, column);
    case Qt::ToolTipRole: {
        const QString tip = ColumnToolTip(row, column);
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::AccessibleTextRole:
        // A screen reader hears which row is on the program screen.
        return row.fileName == current_ && index.column() == 0
                   ? QVariant(ColumnText(row, column) + QStringLiteral(", on the program screen"))
                   : QVariant();
    case SortRole:
        return ColumnSortKey(row, column);
    case CurrentRole:
        return row.fileName == current_;
    case FileNameRole:
        return row.fileName;
    default:
        return {};
    }
}

QVariant ProgramListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return ProgramColumns()[section].heading;
}

namespace {

// A copy of the text in memory of its own, not in what the reading thread
// that made it fills and frees.
QString Detached(const QString& text)
{
    // The constructor taking a pointer and a length copies the characters; copying the QString
    // itself would only share its buffer.
    return text.isEmpty() ? QString() : QString(text.constData(), text.size());
}

} // namespace

// Returns the pooled string equal to text, adding it first if it is new, so a thousand rows with
// version "1.0" share one buffer. The pool keeps its entries until Clear, even when the rows that
// used them are gone.
QString ProgramListModel::Shared(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const auto it = texts_.constFind(text);
    return it != texts_.constEnd() ? *it : *texts_.insert(Detached(text));
}

QList<ProgramRow> ProgramListModel::Keep(const QList<ProgramRow>& rows)
{
    QList<ProgramRow> kept = rows;
    // The loop detaches kept from the caller's list, which stays as it was. The file name is left
    // alone: the listing has already set it to its own copy.
    for (ProgramRow& row : kept) {
        for (QString* text : {&row.version, &row.shortDescription, &row.revisionType,
                              &row.firstProblem, &row.diz.first, &row.pad.first})
            *text = Shared(*text);
        row.mediumDescription =
            QByteArray(row.mediumDescription.constData(), row.mediumDescription.size());
    }
    return kept;
}

// A file that is new to the model may occur only once in rows, because byName_ learns of the added
// rows after the loop.
void ProgramListModel::Put(const QList<ProgramRow>& rows)
{
    QList<ProgramRow> added;
    for (const ProgramRow& row : rows) {
        const auto it = byName_.constFind(row.fileName);
        if (it == byName_.constEnd()) {
            added.append(row);
            continue;
        }
        // The row keeps its position, so byName_ stays right.
        rows_[*it] = row;
        Q_EMIT dataChanged(index(*it, 0), index(*it, columnCount() - 1));
    }
    if (added.isEmpty())
        return;
    // New rows go in at the end, in one insertion, so that a large folder
    // read in batches costs the view one update per batch.
    const int first = int(rows_.size());
    // The last position is inclusive: 32 rows added to 100 are announced as 100 to 131.
    beginInsertRows({}, first, first + int(added.size()) - 1);
    for (ProgramRow& row : added) {
        // The size before the append is the new row's position, and the name has to be read before
        // the row is moved from.
        byName_.insert(row.fileName, int(rows_.size()));
        rows_.append(std::move(row));
    }
    endInsertRows();
}

void ProgramListModel::Remove(const QStringList& fileNames)
{
    for (const QString& name : fileNames) {
        const int at = IndexOf(name);
        if (at < 0)
            continue;
        beginRemoveRows({}, at, at);
        rows_.removeAt(at);
        byName_.remove(name);
        // The rows behind the gap move up by one: with A, B, C at 0, 1, 2, removing B leaves C at
        // 1. Doing this per name keeps the next lookup in this loop right.
        for (auto it = byName_.begin(); it != byName_.end(); ++it) {
            if (*it > at)
                --*it;
        }
        endRemoveRows();
    }
}

// The current program's name is kept, so its row is marked again if it comes back.
void ProgramListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    byName_.clear();
    texts_.clear();
    endResetModel();
}

void ProgramListModel::Reserve(qsizetype rows)
{
    rows_.reserve(rows);
    byName_.reserve(rows);
}

void ProgramListModel::SetCurrent(const QString& fileName)
{
    if (fileName == current_)
        return;
    // Looked up before current_ changes, since both the old and the new row must be redrawn. A
    // name without a row gives -1 and is skipped; data compares names, so the mark appears once
    // the row is put.
    const int before = IndexOf(current_);
    current_ = fileName;
    for (const int at : {before, IndexOf(current_)}) {
        if (at >= 0)
            Q_EMIT dataChanged(index(at, 0), index(at, columnCount() - 1));
    }
}

// The pointer leads into rows_ and holds only until the list next changes.
const ProgramRow* ProgramListModel::RowOf(const QString& fileName) const
{
    const int at = IndexOf(fileName);
    return at < 0 ? nullptr : &rows_[at];
}

int ProgramListModel::IndexOf(const QString& fileName) const
{
    return byName_.value(fileName, -1);
}

ProgramFilterModel::ProgramFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(ProgramListModel::SortRole);
    // Rows put later are sorted and filtered again as the source model reports them.
    setDynamicSortFilter(true);
}

void ProgramFilterModel::SetFilterText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == filter_)
        return;
    filter_ = trimmed;
    invalidateRowsFilter();
}

bool ProgramFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    if (filter_.isEmpty())
        return true;
    // The cast is unchecked: the source model must be a ProgramListModel.
    const auto* model = static_cast<const ProgramListModel*>(sourceModel());
    const ProgramRow& row = model->Rows()[sourceRow];
    // The file's name holds the program's.
    for (const QString* text : {&row.fileName, &row.shortDescription}) {
        if (text->contains(filter_, Qt::CaseInsensitive))
            return true;
    }
    // Decoded from UTF-8 only when neither shorter text matched, as this runs for each row on a
    // new filter.
    return QString::fromUtf8(row.mediumDescription).contains(filter_, Qt::CaseInsensitive);
}
