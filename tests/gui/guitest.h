#pragma once

// Shared by the window tests: a platform default so the binaries also start without a display
// (test discovery runs them at build time), and a PNG of each window for anyone to look at.

#include <QDir>
#include <QString>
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

} // namespace altivane::testing

// QTEST_MAIN with the offscreen default.
#define ALTIVANE_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        altivane::testing::DefaultToOffscreen();                                                                       \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
