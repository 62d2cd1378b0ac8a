// A full repaint of the main window against a reference measured in the same run: a label showing
// a picture of the same size, the least any window with a background picture can cost. Prints
// the median of interleaved pairs in milliseconds and their ratio. Runs offscreen unless a display is given.
#include "windowbench.h"
#include "app/mainwindow.h"
#include "widgets/picturewidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using altivane::bench::Median;
using altivane::bench::NoAssociation;
using altivane::bench::NoDialog;

// Milliseconds to paint the whole widget into an image of its size at the display's pixel ratio.
double RepaintMs(QWidget &widget, QImage &target)
{
    QElapsedTimer timer;
    timer.start();
    widget.render(&target);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    NoAssociation association;
    NoDialog dialog;
    altivane::Main window(association, dialog);
    window.show();
    QLabel reference;
    reference.setPixmap(altivane::RenderSvg(altivane::AssetPicture(QStringLiteral("main_background")), window.size(),
                                            window.devicePixelRatioF()));
    reference.resize(window.size());
    reference.show();
    QApplication::processEvents();

    const qreal ratio = window.devicePixelRatioF();
    QImage target(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    constexpr int Pairs = 200;
    std::vector<double> own, bare;
    for (int i = 0; i < Pairs; ++i) {
        own.push_back(RepaintMs(window, target));
        bare.push_back(RepaintMs(reference, target));
    }
    const double ownMs = Median(own);
    const double bareMs = Median(bare);
    std::printf("main window full repaint: %.3f ms; a label with a picture of the same size: %.3f ms; ratio %.2f\n",
                ownMs, bareMs, ownMs / bareMs);
    return 0;
}
