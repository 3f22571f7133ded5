// A bare Qt window with one line of text whose first paint comes late, for
// the test of firstwindow: until then the mapped window shows nothing drawn.
//     late_window DELAY_MS
#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QWidget>

#include <cstdio>

class LateWindow : public QWidget
{
public:
    explicit LateWindow(int firstPaintDelayMs) : delayMs(firstPaintDelayMs) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QThread::msleep(delayMs);
        delayMs = 0;
        QWidget::paintEvent(event);
    }

private:
    int delayMs;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool delayOk = false;
    const int delayMs = app.arguments().value(1).toInt(&delayOk);
    if (app.arguments().size() != 2 || !delayOk || delayMs < 0) {
        std::fprintf(stderr, "usage: late_window DELAY_MS\n");
        return 2;
    }

    LateWindow window(delayMs);
    window.setFixedSize(400, 300);
    auto *line = new QLabel(QStringLiteral("Одна строка текста"), &window);
    line->move(10, 10);
    window.show();
    return app.exec();
}
