#pragma once

// Shared by the window tests: a platform default so the binaries also start without a display
// (test discovery runs them at build time), and a PNG of each window for anyone to look at.

#include "app/mainwindow.h"
#include "app/translations.h"
#include "fakes.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>

namespace altivane::testing {

inline void DefaultToOffscreen()
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Saves what the window shows now as <build>/shots/<name>.png, at twice the pixels for a crisp look.
inline bool SaveShot(QWidget *window, const QString &name)
{
    const QString folder = QStringLiteral(ALTIVANE_SHOTS);
    QDir().mkpath(folder);
    QPixmap picture(window->size() * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    window->render(&picture);
    return picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// A window's control by its layout name; a missing control ends the test run, naming it.
template <typename T = QWidget>
T *Control(const QObject *window, const QString &name)
{
    T *control = window->findChild<T *>(name);
    if (!control)
        qFatal("no control %s", qPrintable(name));
    return control;
}

// Whether the tests run on a real X server: focus and shortcuts are tested only there.
inline bool OnXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The main window over fakes, shown as the active window with the reference design open: where
// the tests that drive the program from the main window's keyboard begin.
struct ActiveMainWindow {
    RecordingAssociation association;
    ScriptedDialog dialog;
    Main window{association, dialog};

    // False when the window never became active.
    [[nodiscard]] bool Show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        window.OpenDesignFile(QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn"));
        return true;
    }
};

// What the launch display's sky says now: "3", "2", "1", "FIRE!!", or nothing.
inline QString Sky(const QWidget *display)
{
    return Control<QLabel>(display, QStringLiteral("Image1"))->accessibleName();
}

// Whether one of a window's timers ("Timer1", "Timer2") is running.
inline bool Running(const QWidget *window, const char *timer)
{
    return Control<QTimer>(window, QString::fromLatin1(timer))->isActive();
}

// What a modal message box showed before the test answered it.
struct SeenMessage {
    bool shown = false;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Answers the next modal message box with the given button, recording what it showed.
// The box is found by polling every 10 ms, so the call that opens it can simply run.
inline void AnswerNextMessageBox(QMessageBox::StandardButton answer, SeenMessage *seen)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->informativeText = box->informativeText();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        if (auto *defaultButton = box->defaultButton())
            seen->defaultButton = box->standardButton(defaultButton);
        box->button(answer)->click();
    });
    poll->start(10);
}

} // namespace altivane::testing

// QTEST_MAIN with the offscreen default.
#define ALTIVANE_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        altivane::testing::DefaultToOffscreen();                                                                       \
        QTemporaryDir stateHome; /* the main window keeps its design there, never in the real home */                  \
        qputenv("XDG_STATE_HOME", stateHome.path().toLocal8Bit());                                                     \
        QTemporaryDir dataHome; /* and the flight plans' inputs there */                                               \
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());                                                       \
        QApplication app(argc, argv);                                                                                  \
        altivane::InstallJapaneseQtTexts(app);                                                                         \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
