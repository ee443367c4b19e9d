#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

// The short guide the menu's Help button opens: how a new author begins,
// the folder, checking, exports and the keys. A window of its own beside
// the menu, never modal; Escape closes it.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The guide as shown, in plain text.
    QString GuideText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* text_ = nullptr;
};

// "About cfm": the version, the licence, the folder in use and the
// dictionary for spelling. A window of its own; Escape closes it.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    // Shows the folder and the dictionary (its title, or "Off").
    void ShowFacts(const QString& folder, const QString& dictionary);
    QString Text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_ = nullptr;
};

// The guide's text, as HTML.
QString GuideHtml();
// The About text for the folder and the dictionary, as plain text.
QString AboutText(const QString& folder, const QString& dictionary);
