#pragma once

#include "exports/exportresult.h"
#include "exports/paddetailsform.h"

#include <QDialog>
#include <QHash>

#include <functional>

class Messenger;
class QLabel;
class QWidget;
struct PadDetailField;

// The PAD Details window: the facts a PAD file needs that the program file
// cannot hold, kept in the program's own PAD file (NAME.xml). Drop-downs
// offer the fixed lists, a mark beside each box says in words what PAD
// needs there, and the line at the foot says whether the whole PAD file
// would be valid, from the export of what the screens and the window hold
// now. Save writes NAME.xml; Close asks first when changes would be lost.
class PadDetailsWindow : public QDialog
{
    Q_OBJECT

public:
    // validate gives the PAD export with the window's document.
    using Validate = std::function<ExportResult(const PadDocument&)>;
    PadDetailsWindow(PadDetailsFile file, Validate validate, Messenger& messenger,
                     QWidget* parent = nullptr);

    // The file's document with what the window holds.
    PadDocument Document() const;
    bool HasChanges() const;

protected:
    void reject() override;

private:
    QWidget* BuildBox(const PadDetailField& field);
    QString ValueOf(const PadDetailField& field) const;
    void Show(const PadDetailField& field, const QString& value);
    void Refresh();
    void Save();

    PadDetailsFile file_;
    Validate validate_;
    Messenger& messenger_;
    QHash<QString, QWidget*> boxes_; // by element
    QHash<QString, QLabel*> marks_;  // by element
    QLabel* validity_ = nullptr;
};
