// A full repaint of the main window against a reference measured in the same run: a label showing
// a picture of the same size, the least any window with a background picture can cost. Prints
// the median of interleaved pairs in milliseconds and their ratio. A second line repaints after
// every text box's text has changed, as when a design has just been opened: none can show the
// pixels it kept from its last paint. A last figure is the floor of any window built of widgets:
// the same tree of widgets (same geometry, same nesting) where none paints anything, the cost of
// walking and setting up the painting of each. Runs offscreen unless a display is given.
#include "windowbench.h"
#include "app/mainwindow.h"
#include "widgets/picturewidgets.h"
#include "widgets/textwidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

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

// A plain widget at each of source's visible children's places, nested as they are, painting
// nothing; returns how many it made.
int MirrorChildren(const QWidget &source, QWidget &mirror)
{
    int made = 0;
    for (QObject *object : source.children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        auto *plain = new QWidget(&mirror);
        plain->setGeometry(child->geometry());
        made += 1 + MirrorChildren(*child, *plain);
    }
    return made;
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
    QWidget plainTree;
    plainTree.resize(window.size());
    const int plainWidgets = 1 + MirrorChildren(window, plainTree);
    plainTree.show();
    QApplication::processEvents();

    const qreal ratio = window.devicePixelRatioF();
    QImage target(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    constexpr int Pairs = 200;
    std::vector<double> own, bare, plain;
    for (int i = 0; i < Pairs; ++i) {
        own.push_back(RepaintMs(window, target));
        bare.push_back(RepaintMs(reference, target));
        plain.push_back(RepaintMs(plainTree, target));
    }
    const double ownMs = Median(own);
    const double bareMs = Median(bare);
    const double plainMs = Median(plain);
    std::printf("main window full repaint: %.3f ms; a label with a picture of the same size: %.3f ms; ratio %.2f\n",
                ownMs, bareMs, ownMs / bareMs);

    const QList<altivane::TextBox *> boxes = window.findChildren<altivane::TextBox *>();
    std::vector<QString> texts;
    for (const altivane::TextBox *box : boxes)
        texts.push_back(box->text());
    std::vector<double> changed, changedBare;
    for (int i = 0; i < Pairs; ++i) {
        for (std::size_t b = 0; b < texts.size(); ++b)
            boxes[qsizetype(b)]->setText(i % 2 == 0 ? texts[b] + QStringLiteral("1") : texts[b]);
        changed.push_back(RepaintMs(window, target));
        changedBare.push_back(RepaintMs(reference, target));
    }
    const double changedMs = Median(changed);
    const double changedBareMs = Median(changedBare);
    std::printf("the same with every text box changed since the last paint (%lld boxes): %.3f ms; the label: %.3f ms; "
                "ratio %.2f\n",
                static_cast<long long>(boxes.size()), changedMs, changedBareMs, changedMs / changedBareMs);
    std::printf("floor: the same %d widgets painting nothing: %.3f ms; ratio to the label %.2f\n",
                plainWidgets, plainMs, plainMs / bareMs);
    return 0;
}
