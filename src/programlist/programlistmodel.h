#pragma once

#include "programlist/programrow.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSortFilterProxyModel>

// The rows of the list of all programs, one per program description file,
// in the order they were read; a view sorts and filters them through
// ProgramFilterModel.
class ProgramListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        SortRole = Qt::UserRole + 1, // ColumnSortKey
        CurrentRole,                 // true for the program on the program screen
        FileNameRole,                // the row's file name
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The rows as the model keeps them: the texts many rows hold alike
    // (messages, versions) once, and every text in memory of this thread,
    // so that the reading thread that made them frees its own at once.
    QList<ProgramRow> Keep(const QList<ProgramRow>& rows);
    // Puts each row (as Keep gives it) in place of the row of the same
    // file, or adds it.
    void Put(const QList<ProgramRow>& rows);
    // Takes out the rows of the files named.
    void Remove(const QStringList& fileNames);
    void Clear();
    // Room for rows rows, so that a large folder is not copied as it grows.
    void Reserve(qsizetype rows);

    // The program on the program screen, marked; empty for none.
    void SetCurrent(const QString& fileName);
    QString Current() const { return current_; }

    const QList<ProgramRow>& Rows() const { return rows_; }
    // The row of the file, or nullptr.
    const ProgramRow* RowOf(const QString& fileName) const;
    // The model row of the file, or -1.
    int IndexOf(const QString& fileName) const;

private:
    QString Shared(const QString& text);

    QList<ProgramRow> rows_;
    QHash<QString, int> byName_;
    QString current_;
    QSet<QString> texts_;
};

// Sorts by any column's sort key and keeps the rows whose program name,
// short or medium description holds the filter text, without regard to case.
class ProgramFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ProgramFilterModel(QObject* parent = nullptr);

    void SetFilterText(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QString filter_;
};
