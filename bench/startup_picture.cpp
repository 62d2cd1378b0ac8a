// From exec to the start-up picture on the screen, against a bare Qt program showing a 400 x 250
// picture (bare_picture), measured in the same run: each pair starts this program's own start-up
// (the same steps as the desktop program up to its picture) and the bare program, one after the
// other, and each prints the milliseconds from its exec to its picture's first paint being done.
// Prints the medians of the pairs and their ratio. The file association goes into a temporary
// folder. Runs offscreen unless a display is given (under xvfb-run the X connection counts too).
#include "windowbench.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/translations.h"
#include "windows/versioninf.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

namespace {

using altivane::bench::Median;
using altivane::bench::NoDialog;

double MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e9 + now.tv_nsec;
}

// Ends the program once the about window has painted for the first time.
class FirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!m_seen && event->type() == QEvent::Paint && widget
            && qobject_cast<altivane::VersionINF *>(widget->window())) {
            m_seen = true;
            QTimer::singleShot(0, [] { // once this paint is on the screen
                const double started = std::strtod(std::getenv("ALTIVANE_BENCH_EXEC_NS"), nullptr);
                std::printf("%.3f\n", (MonotonicNs() - started) / 1e6);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// The program's own start-up up to its picture, as its main() does it.
int OwnStartup(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Altivane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("altivane"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/altivane-icon.svg")));
    altivane::InstallJapaneseQtTexts(application);
    FirstPaint firstPaint;
    application.installEventFilter(&firstPaint);
    altivane::FreedesktopFileAssociation association(altivane::FreedesktopFileAssociation::DefaultDataHome());
    NoDialog dialog;
    altivane::SystemHoldClock clock;
    altivane::Startup startup(clock, [&] { return std::make_unique<altivane::Main>(association, dialog); });
    startup.Start();
    return application.exec();
}

// Milliseconds from the exec of program to its picture, as it prints them; nothing on a failure.
std::optional<double> TimedStart(const QString &program, const QStringList &arguments, QProcessEnvironment environment)
{
    QProcess process;
    environment.insert(QStringLiteral("ALTIVANE_BENCH_EXEC_NS"), QString::number(MonotonicNs(), 'f', 0));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    bool ok = false;
    const double ms = QString::fromUtf8(process.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? std::optional(ms) : std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && std::string_view(argv[1]) == "--own")
        return OwnStartup(argc, argv);

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bare_picture"));
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));

    constexpr int Pairs = 30;
    std::vector<double> own, reference;
    TimedStart(self, {QStringLiteral("--own")}, environment); // the association written once, the caches warm
    for (int i = 0; i < Pairs; ++i) {
        const auto ownMs = TimedStart(self, {QStringLiteral("--own")}, environment);
        const auto bareMs = TimedStart(bare, {}, environment);
        if (!ownMs || !bareMs) {
            std::fprintf(stderr, "a start failed\n");
            return 1;
        }
        own.push_back(*ownMs);
        reference.push_back(*bareMs);
    }
    const double ownMs = Median(own);
    const double bareMs = Median(reference);
    std::printf("exec → start-up picture visible: %.1f ms; a bare Qt program showing a 400×250 picture: %.1f ms; "
                "ratio %.2f\n", ownMs, bareMs, ownMs / bareMs);
    return 0;
}
