// The reference of startup_picture: a bare Qt program showing a 400 x 250 picture in a borderless,
// centred window. Prints the milliseconds from its exec (ALTIVANE_BENCH_EXEC_NS, the CLOCK_MONOTONIC
// time its starter took just before the exec) to the picture's first paint being done, then ends.
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double MsSinceExec()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double started = std::strtod(std::getenv("ALTIVANE_BENCH_EXEC_NS"), nullptr);
    return (now.tv_sec * 1e9 + now.tv_nsec - started) / 1e6;
}

class Picture final : public QLabel
{
protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!m_painted) { // once this paint is on the screen
            m_painted = true;
            QTimer::singleShot(0, [] {
                std::printf("%.3f\n", MsSinceExec());
                QCoreApplication::quit();
            });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("ALTIVANE_BENCH_EXEC_NS"))
        return 2;
    QApplication application(argc, argv);
    QPixmap pixmap(400, 250);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, 250);
    sky.setColorAt(0, QColor(0x20, 0x40, 0x90));
    sky.setColorAt(1, QColor(0xb0, 0xd0, 0xf0));
    painter.fillRect(pixmap.rect(), sky);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Picture"));
    painter.end();
    Picture picture;
    picture.setWindowFlags(Qt::FramelessWindowHint);
    picture.setPixmap(pixmap);
    picture.resize(pixmap.size());
    picture.show();
    return application.exec();
}
