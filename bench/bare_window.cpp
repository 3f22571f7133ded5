// A bare Qt window of a given size, the baseline for start-up time and
// memory use of the quiz programs:
//     bare_window WIDTH HEIGHT [--frameless] [--text]
// With --text it shows one line of text in the application's default font,
// as any window with a caption must: that loads the font database.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("width"), QStringLiteral("width in pixels"));
    parser.addPositionalArgument(QStringLiteral("height"), QStringLiteral("height in pixels"));
    const QCommandLineOption frameless(QStringLiteral("frameless"),
                                       QStringLiteral("a window without border and title bar"));
    parser.addOption(frameless);
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("one line of text in the window"));
    parser.addOption(text);
    parser.process(app);

    const QStringList sizes = parser.positionalArguments();
    bool widthOk = false;
    bool heightOk = false;
    const int width = sizes.value(0).toInt(&widthOk);
    const int height = sizes.value(1).toInt(&heightOk);
    if (sizes.size() != 2 || !widthOk || !heightOk || width <= 0 || height <= 0) {
        std::fprintf(stderr, "usage: bare_window WIDTH HEIGHT [--frameless] [--text]\n");
        return 2;
    }

    QWidget window;
    if (parser.isSet(frameless))
        window.setWindowFlags(Qt::FramelessWindowHint);
    window.setFixedSize(width, height);
    if (parser.isSet(text)) {
        auto *line = new QLabel(QStringLiteral("Одна строка текста"), &window);
        line->move(10, 10);
    }
    window.show();
    return app.exec();
}
