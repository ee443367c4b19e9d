#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget menu;
    menu.setObjectName(QStringLiteral("cfm1"));
    menu.setWindowTitle(QStringLiteral("cfm1"));
    menu.show();
    return app.exec();
}
