#include "tervikwindow.h"

#include <QElapsedTimer>
#include <QFile>

#include <thread>

namespace {

// A place inside the answer button "ОТВЕТ", between its caption and its
// edge, in pixels of the board's client area, and the button's face colour.
constexpr int AnswerX = 10320 / 15 + 4;
constexpr int AnswerY = (8760 + 375 / 2) / 15;
constexpr QRgb AnswerFace = 0xFF8080;

// The middle of cell n (1 to 12) in the board's client area, in pixels.
int cellX(int n)
{
    return ((n - 1) % 4 * 2280 + 2295 / 2) / 15;
}

int cellY(int n)
{
    return ((n - 1) / 4 * 2040 + 2025 / 2) / 15;
}

} // namespace

// VirtualDisplay

VirtualDisplay::~VirtualDisplay()
{
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(5000))
        m_xvfb.kill();
}

bool VirtualDisplay::start()
{
    // It says its display number once it takes connections.
    m_xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!m_xvfb.waitForStarted(10000))
        return false;
    while (!m_xvfb.canReadLine() && m_xvfb.waitForReadyRead(20000)) {
    }
    m_name = ":" + QString::fromLatin1(m_xvfb.readLine()).trimmed();
    return m_name.size() > 1;
}

QString xdotool(const QProcessEnvironment &environment, const QStringList &arguments, bool *succeeded)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(60000))
        tool.kill();
    if (succeeded)
        *succeeded = tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// TervikWindow

QString TervikWindow::builtProgram()
{
    return TERVIK_PATH;
}

TervikWindow::TervikWindow(const QProcessEnvironment &environment, const VirtualDisplay &display,
                           const QString &program)
    : m_environment(environment)
    , m_x(std::make_unique<XWindowClient>(display.name()))
    , m_program(program)
{
    m_environment.insert("DISPLAY", display.name());
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
    m_environment.remove("WAYLAND_DISPLAY");
}

TervikWindow::~TervikWindow()
{
    if (m_tervik.state() != QProcess::NotRunning) {
        m_tervik.kill();
        m_tervik.waitForFinished(5000);
    }
}

bool TervikWindow::start(std::chrono::milliseconds bound)
{
    m_tervik.setProcessEnvironment(m_environment);
    m_tervik.setStandardErrorFile(m_errorFolder.filePath("stderr"));
    QElapsedTimer started;
    started.start();
    m_tervik.start(m_program, {});
    if (!m_tervik.waitForStarted(10000))
        return false;
    while (started.elapsed() < bound.count()) {
        m_board = xdotool(m_environment, {"search", "--onlyvisible", "--class", "tervik"}).section('\n', 0, 0);
        if (!m_board.isEmpty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TervikWindow::Clock::time_point TervikWindow::clickCell(int n)
{
    // A busy Xvfb now and then turns a connection away: xdotool then fails
    // at once, and the click is tried again.
    Clock::time_point click;
    bool clicked = false;
    for (int attempt = 0; attempt < 5 && !clicked; ++attempt) {
        click = Clock::now();
        xdotool(m_environment,
                {"mousemove", "--window", m_board, QString::number(cellX(n)), QString::number(cellY(n)), "click", "1"},
                &clicked);
    }
    return click;
}

bool TervikWindow::answerButtonShows() const
{
    const std::optional<QRgb> colour = m_x->pixel(m_board.toULong(), AnswerX, AnswerY);
    return colour && (*colour & 0xFFFFFF) == AnswerFace;
}

bool TervikWindow::close(std::chrono::milliseconds bound)
{
    return m_x->requestClose(m_board.toULong()) && m_tervik.waitForFinished(int(bound.count()))
           && m_tervik.exitStatus() == QProcess::NormalExit && m_tervik.exitCode() == 0;
}

QString TervikWindow::errorOutput() const
{
    QFile errors(m_errorFolder.filePath("stderr"));
    return errors.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(errors.readAll()) : QString();
}

QStringList TervikWindow::mappedFiles() const
{
    QFile maps(QString("/proc/%1/maps").arg(m_tervik.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    // Each line ends in the file's path, after the address, permissions,
    // offset, device and inode.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && !files.contains(QString::fromLocal8Bit(line.mid(path))))
            files << QString::fromLocal8Bit(line.mid(path));
    }
    return files;
}

QString TervikWindow::howItEnded() const
{
    if (m_tervik.state() != QProcess::NotRunning)
        return "running";
    // QProcess gives the signal as the exit code of a crash.
    if (m_tervik.exitStatus() == QProcess::CrashExit)
        return QString("killed by signal %1").arg(m_tervik.exitCode());
    return QString("status %1").arg(m_tervik.exitCode());
}
