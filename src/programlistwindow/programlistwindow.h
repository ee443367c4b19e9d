#pragma once

#include "exports/exportformat.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <functional>

class Messenger;
class ProgramFilterModel;
class ProgramListing;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// The Programs window: every program description file of the folder in one
// sortable table, with a find box over names and descriptions. Enter or a
// double-click asks for the row's program on the program screen; Check and
// Export work on the selected rows. A large folder is read in the
// background: the rows appear as they come, and past half a second a
// progress bar with Cancel shows how far the reading is.
class ProgramListWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ProgramListWindow(Messenger& messenger, QWidget* parent = nullptr);
    ~ProgramListWindow() override;

    // Lists folder afresh.
    void Open(const QString& folder);
    // The program on the program screen, whose row is marked; empty for none.
    void SetCurrent(const QString& fileName);
    // Reads the files again at once (this program just wrote them).
    void Reread(const QStringList& fileNames);

    ProgramListing* Listing() const { return listing_; }
    QTableView* Table() const { return table_; }
    QLineEdit* FilterBox() const { return filter_; }
    QPushButton* CheckButton() const { return check_; }
    QPushButton* ExportButton() const { return export_; }
    // The selected rows' file names, in the order the table shows them.
    QStringList SelectedFiles() const;

    // Asks for the folder an export goes into; empty when cancelled. The
    // standard folder chooser unless a test sets its own.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title)>;
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    // How long a reading runs before the progress bar shows, in
    // milliseconds: half a second unless told otherwise.
    void SetProgressDelay(int ms);

    // The selected programs checked, in the report window; and exported.
    void CheckSelected();
    void ExportSelected(ExportFormat format);
    QPlainTextEdit* Report() const { return report_; }

Q_SIGNALS:
    // The user asked for this file's program on the program screen.
    void OpenRequested(const QString& fileName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Activation compares the folder with the rows again.
    void changeEvent(QEvent* event) override;

private:
    QLayout* BuildFoot();
    void OpenRow(const QModelIndex& index);
    void ShowProgress(int done, int total);
    void ReadingEnded(bool cancelled);
    void ShowCount();
    void SetColumnWidths();

    Messenger& messenger_;
    ProgramListing* listing_ = nullptr;
    ProgramFilterModel* filtered_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer* progressDelay_ = nullptr;
    QElapsedTimer progressShown_; // since the progress was last shown
    QWidget* reportWindow_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    FolderChooser chooseFolder_;
};
