// The program the user starts. Until the main window exists it shows an empty window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kalpawerk"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
