#pragma once

#include "programlist/programlistmodel.h"
#include "programlist/programrow.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <memory>

// The list of all programs of one folder, kept up to date: the files are
// read off the caller's thread, in batches that appear as they are read, and
// afterwards the folder is watched, so that a file another program adds,
// removes or changes is read again, alone, within a moment. In a folder of
// more than 2,000 programs a file changed in place (not replaced) shows at
// the next Rescan.
class ProgramListing : public QObject
{
    Q_OBJECT
public:
    explicit ProgramListing(QObject* parent = nullptr);
    ~ProgramListing() override;

    ProgramListModel* Model() { return &model_; }
    QString Folder() const { return folder_; }

    // Reads every program file of folder afresh. Progress and Finished
    // follow.
    void Open(const QString& folder);
    // Stops the reading; the rows read so far stay.
    void Cancel();
    bool IsReading() const { return reading_ != nullptr; }
    // The threads that read files: one for each processor, at most three,
    // unless told otherwise.
    void SetReaders(int count) { pool_.setMaxThreadCount(std::max(1, count)); }

    // Reads these files of the folder again now (after this program wrote
    // them), whatever their stamps say.
    void Reread(const QStringList& fileNames);
    // Compares the folder with the rows and reads again only what changed;
    // the watcher calls it a moment after each change it sees.
    void Rescan();

Q_SIGNALS:
    void Progress(int done, int total);
    // The reading of Open ended, all of it or cut short by Cancel.
    void Finished(bool cancelled);
    // Rows were put or removed after the first reading (a watched change
    // or a Reread).
    void Updated();

private:
    struct Job;
    std::shared_ptr<Job> Start(const QStringList& fileNames, bool whole);
    void Launch(const std::shared_ptr<Job>& job);
    void Deliver(const std::shared_ptr<Job>& job, const QList<ProgramRow>& rows);
    // Puts the rows read but not yet shown into the model.
    void Show(const std::shared_ptr<Job>& job);
    void ReadContext();
    void Watch(const QStringList& fileNames);

    QString folder_;
    ProgramListModel model_;
    std::shared_ptr<const ListContext> context_;
    FileState authorState_;
    // The names the folder listed that had no row then (or that a
    // cancelled reading left unread): one not among them without a row is
    // a new file; one among them was left unread or is being read.
    QSet<QString> rowless_;
    std::shared_ptr<Job> reading_; // the whole reading of Open, while it lasts
    QList<std::shared_ptr<Job>> jobs_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer show_; // the next showing of the rows read
    QThreadPool pool_;
};
