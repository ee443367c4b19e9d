#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

// The smallest Qt program that shows a window, titled "minimal": the
// yardstick that cfm's start-up is measured against. With the argument
// "label" the window is one label with a line of text instead, which shows
// what the first text on screen costs any program.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QWidget empty;
    QLabel text(QStringLiteral("Shareware File Maintenance"));
    QWidget& window = label ? static_cast<QWidget&>(text) : empty;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.show();
    return app.exec();
}
