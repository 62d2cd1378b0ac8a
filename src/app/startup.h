#pragma once

#include "windows/versioninf.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace altivane {

class Main;

// The program's two top-level windows from start-up on: the about window in its start-up role,
// with its hold, then the main window, made once (hidden, while the picture holds) and shown
// when the hold ends. Also opens the about window again for the menu, and a design file given on
// the command line.
class Startup final : public QObject, public MainWindowAccess
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Startup)
public:
    using MainFactory = std::function<std::unique_ptr<Main>()>;

    Startup(HoldClock &clock, MainFactory makeMain);
    ~Startup() override;

    void Start();                           // the start-up picture and its hold
    void OpenOnceShown(const QString &path); // opened when the main window has just been shown
    void ShowAbout();                       // the menu's about item

    Main *MainWindow() const { return m_main.get(); }
    VersionINF *About() const { return m_about; }

    bool MainVisible() const override;
    void ShowMain() override;

private:
    void OpenAbout();
    void PrepareMain(); // makes the main window, hidden, unless it exists

    HoldClock &m_clock;
    MainFactory m_makeMain;
    std::unique_ptr<Main> m_main;
    QPointer<VersionINF> m_about; // destroyed only when the windowing system closes it
    std::optional<QString> m_pendingDesign;
    bool m_mainShown = false;
};

} // namespace altivane
