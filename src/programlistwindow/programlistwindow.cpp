/*
 * Shows the programs of one folder in a table and lets the user find, open, check and export them.
 * Rows come from the listing's model and pass through the filter model into the table, so row
 * numbers here are those of the filtered, sorted view, and files are identified by FileNameRole
 * instead. Open starts a reading; the listing's signals then drive the progress row and the count
 * until ReadingEnded hides the row again. ShowCount is the one place that sets the count and
 * enables the buttons, so whatever changes rows or selection ends there. Check and Export both
 * start from SelectedFiles and run while the window waits.
 */
#include "programlistwindow/programlistwindow.h"

#include "checks/checkfolder.h"
#include "checks/checkreport.h"
#include "core/messenger.h"
#include "programlist/batchexport.h"
#include "programlist/programcolumns.h"
#include "programlist/programlisting.h"
#include "programlistwindow/programlistcontrols.h"
#include "widgets/buttons.h"
#include "widgets/fonts.h"
#include "widgets/mnemonic.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

namespace C = ProgramListControls;

// Reading that ends sooner than this shows no progress bar: it would only
// flicker.
constexpr int kProgressDelayMs = 500;
// The least time between two steps of the progress bar.
constexpr int kProgressStepMs = 100;

// The row of the program on the program screen stands out in bold, its name
// behind a pointer. The verdict columns say in colour too what their words
// say: red for errors, green for ready.
class ProgramRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills in the text, font and palette that the lines
        // below change; run later, it would overwrite them.
        QStyledItemDelegate::initStyleOption(option, index);
        ColourVerdict(option, index);
        if (!index.data(ProgramListModel::CurrentRole).toBool())
            return;
        option->font.setBold(true);
        // Only the painted text gets the pointer. The model's own data stays as it is, so sorting
        // and finding do not see it.
        if (index.column() == 0)
            option->text = QStringLiteral("\u25B8 ") + option->text;
    }

private:
    // Works on the text already in the option, so it must follow the base call. Empty cells have
    // nothing to colour, and selected ones keep the style's highlight colours.
    static void ColourVerdict(QStyleOptionViewItem* option, const QModelIndex& index)
    {
        const ProgramColumn column = ProgramColumns().value(index.column()).column;
        if ((column != ProgramColumn::Problems && column != ProgramColumn::Diz &&
             column != ProgramColumn::Pad) ||
            option->text.isEmpty() || option->state.testFlag(QStyle::State_Selected))
            return;
        // The problems' key counts an error as a million warnings.
        const qint64 key = index.data(ProgramListModel::SortRole).toLongLong();
        // Two errors and three warnings give the key 2000003, which is red; three warnings alone
        // give 3 and stay uncoloured. In the Diz and Pad columns a key of 1 is already enough for
        // red.
        const bool bad = column == ProgramColumn::Problems ? key >= 1000000 : key > 0;
        // Green hangs on the exact word the model shows, so a change of that word there must be
        // made here too.
        const bool good = option->text == QStringLiteral("Ready");
        if (bad)
            option->palette.setColor(QPalette::Text, QColor(0xb0, 0x00, 0x20));
        else if (good)
            option->palette.setColor(QPalette::Text, QColor(0x00, 0x70, 0x20));
    }
};

// What a cell of each column must have room for, beside its heading.
QString WidestText(ProgramColumn column)
{
    // There is no default case, so a compiler that checks enum switches can warn when a new column
    // has no sample text.
    switch (column) {
    case ProgramColumn::Program:
        return QStringLiteral("\u25B8 WWWWWWWW");
    case ProgramColumn::Version:
        return QStringLiteral("10.10.10b");
    case ProgramColumn::ShortDescription:
        return QStringLiteral("Address book, dialer");
    case ProgramColumn::Revision:
        return QStringLiteral("Maintain 12/31/1999");
    case ProgramColumn::Released:
        return QStringLiteral("12/31/1999");
    case ProgramColumn::Problems:
        return QStringLiteral("10 errors, 10 warnings");
    case ProgramColumn::Diz:
    case ProgramColumn::Pad:
        return QStringLiteral("10 errors");
    case ProgramColumn::Changed:
        return QStringLiteral("2026-12-31 23:59");
    }
    // An empty sample has no width, so in SetColumnWidths the heading alone would decide.
    return QString();
}

} // namespace

// The listing, the filter model and the timer are children of the window and are deleted with it.
// The messenger is only referred to and must outlive the window.
ProgramListWindow::ProgramListWindow(Messenger& messenger, QWidget* parent)
    : QWidget(parent, Qt::Window), messenger_(messenger), listing_(new ProgramListing(this)),
      filtered_(new ProgramFilterModel(this)), progressDelay_(new QTimer(this)),
      chooseFolder_([](QWidget* parent, const QString& title) {
          // The standard chooser gives an empty string when the user cancels, which ExportSelected
          // takes as the sign to stop.
          return QFileDialog::getExistingDirectory(parent, title);
      })
{
    setObjectName(C::Window);
    setWindowTitle(QStringLiteral("Programs"));
    filtered_->setSourceModel(listing_->Model());

    auto* findLabel = new QLabel(QStringLiteral("&Find:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(C::Filter);
    filter_->setPlaceholderText(QStringLiteral("Name or description"));
    filter_->setClearButtonEnabled(true);
    filter_->setAccessibleName(QStringLiteral("Find"));
    filter_->setAccessibleDescription(
        QStringLiteral("Shows only the programs whose name or description holds the text"));
    findLabel->setBuddy(filter_);
    auto* top = new QHBoxLayout;
    top->addWidget(findLabel);
    top->addWidget(filter_, 1);

    table_ = new QTableView(this);
    table_->setObjectName(C::Table);
    table_->setAccessibleName(QStringLiteral("Programs"));
    table_->setModel(filtered_);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted.
    table_->setItemDelegate(new ProgramRowDelegate(table_));
    table_->setSortingEnabled(true);
    // Turning sorting on sorts at once by whatever the header's indicator says; this call sets the
    // starting order to the first column, ascending.
    table_->sortByColumn(0, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    // Tab moves on to the next control instead of going from cell to cell, so the keyboard can
    // leave a long table.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One and a half text heights per row, in whole pixels: a font 15 pixels high gives 22. The
    // fixed mode above keeps rows from being resized one by one.
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 3 / 2);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionsMovable(false);
    // Must follow setModel: the header has no sections to size before it has a model.
    SetColumnWidths();

    progressLabel_ = new QLabel(this);
    progressLabel_->setObjectName(C::ProgressLabel);
    // Room for the longest count, so that the row does not jump as it grows.
    progressLabel_->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("Reading 888888 of 888888 files")));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(C::Progress);
    progress_->setAccessibleName(QStringLiteral("Reading the program files"));
    cancel_ = NewButton(C::Cancel, QStringLiteral("Cancel"), this);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progressLabel_);
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(cancel_);
    // The progress row starts hidden and takes no room; only the delay timer shows it.
    for (QWidget* w : {static_cast<QWidget*>(progressLabel_), static_cast<QWidget*>(progress_),
                       static_cast<QWidget*>(cancel_)})
        w->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(progressRow);
    layout->addLayout(BuildFoot());
    // Comes after BuildFoot, so that the foot's buttons exist when the letters are given out.
    AssignMnemonics(this);

    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter goes first, so that the count below is taken from the rows that are left.
        filtered_->SetFilterText(text);
        ShowCount();
    });
    connect(table_, &QAbstractItemView::activated, this, &ProgramListWindow::OpenRow);
    // setModel gives the table a new selection model, so this connection has to come after it and
    // would have to be made again if the model were replaced.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShowCount(); });
    connect(listing_, &ProgramListing::Progress, this, &ProgramListWindow::ShowProgress);
    connect(listing_, &ProgramListing::Finished, this, &ProgramListWindow::ReadingEnded);
    connect(listing_, &ProgramListing::Updated, this, &ProgramListWindow::ShowCount);
    connect(cancel_, &QPushButton::clicked, listing_, &ProgramListing::Cancel);
    progressDelay_->setSingleShot(true);
    progressDelay_->setInterval(kProgressDelayMs);
    connect(progressDelay_, &QTimer::timeout, this, [this] {
        // The timer can run out when no reading is under way; the row then stays hidden.
        if (!listing_->IsReading())
            return;
        progressLabel_->show();
        progress_->show();
        cancel_->show();
    });

    const QFontMetrics metrics(font());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Wide enough for the columns, a scroll bar and six characters, but at least 60 characters.
    // With characters of 7 pixels, columns of 800 and a scroll bar of 16, that is 858 against 420,
    // so 858.
    resize(
        std::max(table_->horizontalHeader()->length() + scrollBar + metrics.averageCharWidth() * 6,
                 metrics.averageCharWidth() * 60),
        metrics.height() * 30);
    // Needs the table and the foot's widgets. With no rows yet it leaves Open, Check and Export
    // disabled.
    ShowCount();
}

ProgramListWindow::~ProgramListWindow() = default;

// The widgets belong to the window, but the returned layout has no parent until the constructor
// adds it to its own.
QLayout* ProgramListWindow::BuildFoot()
{
    open_ = NewButton(C::Open, QStringLiteral("&Open"), this);
    open_->setToolTip(QStringLiteral("Opens the program on the program screen (Enter)"));
    check_ = NewButton(C::Check, QStringLiteral("&Check"), this);
    check_->setToolTip(QStringLiteral("Checks the selected programs as cfm check does"));
    export_ = NewButton(C::Export, QStringLiteral("&Export"), this);
    export_->setToolTip(
        QStringLiteral("Exports the selected programs, one file each, into a folder"));
    auto* formats = new QMenu(export_);
    for (const ExportFormat format : {ExportFormat::Diz, ExportFormat::Pad, ExportFormat::Json}) {
        // The format is captured by value, so each action keeps its own after the loop has ended.
        formats->addAction(FormatTitle(format) + QStringLiteral("\u2026"), this,
                           [this, format] { ExportSelected(format); });
    }
    // A button with a menu opens it when pressed, so Export needs no clicked connection.
    export_->setMenu(formats);
    close_ = NewButton(C::Close, QStringLiteral("Close"), this);
    count_ = new QLabel(this);
    count_->setObjectName(C::Count);
    // Room for a long count, so that the text can grow without pushing the buttons about.
    count_->setMinimumWidth(fontMetrics().horizontalAdvance(
        QStringLiteral("888888 of 888888 programs shown, 888888 selected")));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Opens the current row, the one with the keyboard focus mark, while Check and Export take the
    // selected rows.
    connect(open_, &QPushButton::clicked, this, [this] { OpenRow(table_->currentIndex()); });
    connect(check_, &QPushButton::clicked, this, &ProgramListWindow::CheckSelected);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    auto* foot = new QHBoxLayout;
    foot->addWidget(open_);
    foot->addWidget(check_);
    foot->addWidget(export_);
    foot->addStretch(1);
    foot->addWidget(count_);
    foot->addWidget(close_);
    return foot;
}

void ProgramListWindow::SetColumnWidths()
{
    const QFontMetrics metrics(font());
    // Samples are measured in bold because the current program's row is drawn bold and would
    // otherwise be cut off.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int room = metrics.averageCharWidth() * 3;
    for (qsizetype i = 0; i < ProgramColumns().size(); ++i) {
        const ProgramColumnInfo& c = ProgramColumns()[i];
        // With a room of 21, a sample of 90 and a heading of 50, the larger of 90 and 71 is 90,
        // and the column becomes 111 wide.
        const int width = std::max(boldMetrics.horizontalAdvance(WidestText(c.column)),
                                   metrics.horizontalAdvance(c.heading) + room);
        table_->setColumnWidth(int(i), width + room);
    }
}

void ProgramListWindow::Open(const QString& folder)
{
    // Started before the reading, so that if the reading ends before the call below returns,
    // ReadingEnded still finds the timer running and stops it.
    progressDelay_->start();
    listing_->Open(folder);
    setWindowTitle(QStringLiteral("Programs - %1").arg(QDir::toNativeSeparators(folder)));
}

void ProgramListWindow::SetProgressDelay(int ms)
{
    // The timer keeps this interval, so it holds for later calls of Open as well.
    progressDelay_->setInterval(ms);
}

void ProgramListWindow::SetCurrent(const QString& fileName)
{
    // The mark goes to the source model, not the filtered one, so the file need not be among the
    // rows shown.
    listing_->Model()->SetCurrent(fileName);
}

void ProgramListWindow::Reread(const QStringList& fileNames)
{
    listing_->Reread(fileNames);
}

QStringList ProgramListWindow::SelectedFiles() const
{
    QModelIndexList rows = table_->selectionModel()->selectedRows();
    // The selection model promises no table order: rows picked as 5 and then 2 are put back as 2,
    // 5. The indexes belong to the filtered model, so their rows are the ones on screen.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& index : rows)
        names.append(index.data(ProgramListModel::FileNameRole).toString());
    return names;
}

void ProgramListWindow::OpenRow(const QModelIndex& index)
{
    // The Open button passes the current index, which is invalid when the table has no current
    // row.
    if (!index.isValid())
        return;
    Q_EMIT OpenRequested(index.data(ProgramListModel::FileNameRole).toString());
}

void ProgramListWindow::ShowProgress(int done, int total)
{
    // A progress bar paints itself at once whenever its value changes, and
    // a large folder comes in hundreds of batches: ten steps a second show
    // it moving and leave the screen's thread free to take the rows in.
    const bool startOrEnd = done == 0 || done >= total;
    // A step 40 ms after the last one is dropped, one after 120 ms is drawn. The first and last
    // steps always pass, so the bar cannot stop short of the end.
    if (!startOrEnd && progressShown_.isValid() && progressShown_.elapsed() < kProgressStepMs)
        return;
    progressShown_.start();
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty folder gets 0 to 1.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(done);
    progressLabel_->setText(QStringLiteral("Reading %1 of %2 files").arg(done).arg(total));
    ShowCount();
}

// A cancelled reading and a completed one are cleared up alike, so the argument is not used.
void ProgramListWindow::ReadingEnded(bool)
{
    // Without this, a short reading would leave the timer running into whatever comes next.
    progressDelay_->stop();
    // Asked before hiding, because a hidden widget loses the focus; the table then takes it over,
    // so the keyboard is not left somewhere unexpected.
    const bool hadFocus = cancel_->hasFocus();
    progressLabel_->hide();
    progress_->hide();
    cancel_->hide();
    if (hadFocus)
        table_->setFocus();
    ShowCount();
}

// With 120 programs, 8 of them passing the filter and 2 selected, the text reads "8 of 120
// programs shown, 2 selected".
void ProgramListWindow::ShowCount()
{
    const int all = listing_->Model()->rowCount();
    const int shown = filtered_->rowCount();
    const int selected = int(table_->selectionModel()->selectedRows().size());
    QString text = shown == all ? QStringLiteral("%1 programs").arg(all)
                                : QStringLiteral("%1 of %2 programs shown").arg(shown).arg(all);
    if (selected > 0)
        text += QStringLiteral(", %1 selected").arg(selected);
    count_->setText(text);
    check_->setEnabled(selected > 0);
    export_->setEnabled(selected > 0);
    // Open needs only a visible row, not a selection; OpenRow ignores the press if no row is
    // current.
    open_->setEnabled(shown > 0);
}

void ProgramListWindow::CheckSelected()
{
    const QStringList names = SelectedFiles();
    // The method is public, so it can be called with nothing selected even though the button is
    // disabled then.
    if (names.isEmpty())
        return;
    QStringList paths;
    const QDir dir(listing_->Folder());
    for (const QString& name : names)
        paths.append(dir.filePath(name));
    // Override cursors form a stack, so each one set here must be restored once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = TextReport(CheckFiles(paths), false, false);
    QApplication::restoreOverrideCursor();
    // Built at the first check and then reused. Closing merely hides it, so the pointers stay
    // valid; until that first check Report() gives null.
    if (!reportWindow_) {
        // The parent makes it go with the Programs window; the window flag still makes it a window
        // of its own.
        reportWindow_ = new QWidget(this, Qt::Window);
        reportWindow_->setObjectName(C::Report);
        reportWindow_->setWindowTitle(QStringLiteral("Check"));
        report_ = new QPlainTextEdit(reportWindow_);
        report_->setReadOnly(true);
        report_->setFont(FixedPitchFont());
        report_->setLineWrapMode(QPlainTextEdit::NoWrap);
        report_->setAccessibleName(QStringLiteral("Check report"));
        auto* close = NewButton(C::Close, QStringLiteral("Close"), reportWindow_);
        connect(close, &QPushButton::clicked, reportWindow_, &QWidget::close);
        auto* layout = new QVBoxLayout(reportWindow_);
        layout->addWidget(report_, 1);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(close);
        layout->addLayout(row);
        // A plain widget does not close on Escape by itself, and as a window shortcut the key also
        // works while the report text has the focus.
        auto* escape = new QAction(reportWindow_);
        escape->setShortcut(Qt::Key_Escape);
        connect(escape, &QAction::triggered, reportWindow_, &QWidget::close);
        reportWindow_->addAction(escape);
        const QFontMetrics metrics(report_->font());
        reportWindow_->resize(metrics.averageCharWidth() * 100, metrics.height() * 30);
    }
    report_->setPlainText(text);
    reportWindow_->show();
    // A report window already open behind others would not come forward through show() alone.
    reportWindow_->raise();
    reportWindow_->activateWindow();
}

void ProgramListWindow::ExportSelected(ExportFormat format)
{
    // The names are taken before the chooser opens: coming back from it can activate this window,
    // and the rescan that follows may change the rows.
    const QStringList names = SelectedFiles();
    if (names.isEmpty())
        return;
    const QString target =
        chooseFolder_(this, QStringLiteral("Export %1 to").arg(FormatTitle(format)));
    if (target.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const BatchExport result =
        ExportPrograms(format, listing_->Folder(), names, target, messenger_);
    // Restored before the summary is shown, so that the message does not appear under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    messenger_.Show(BatchSummary(result));
}

void ProgramListWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape arrives here only when the focused control has not used it, as Qt passes unaccepted
    // keys up to the parent.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProgramListWindow::changeEvent(QEvent* event)
{
    // This event comes both when the window gains activation and when it loses it; only the gain
    // starts a rescan.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        listing_->Rescan();
    QWidget::changeEvent(event);
}
