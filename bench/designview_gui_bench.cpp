#include "tools/designdrawing.h"
#include "widgets/textwidgets.h"
#include "windows/designpicture.h"

#include "../tests/fixtures/designs.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// What the design view does after a keystroke for the reference design: read it into the
// drawing (outline, markers placed by the analysis's functions) and paint it into a view-sized
// picture, on an ordinary display and at twice the pixels.
void ReferenceDesignRedraw(benchmark::State &state)
{
    const int ratio = int(state.range(0));
    const altivane::RocketDesign design = altivane::testing_designs::ReferenceDesign();
    const altivane::EngineFigureTexts engine = altivane::testing_designs::ReferenceMotor();
    const QSize size(760, 400);
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    const QFont font = altivane::ProgramFont(9);
    for (auto _ : state) {
        const altivane::DesignDrawing drawing = altivane::DrawDesign(design, engine);
        QPainter painter(&picture);
        altivane::PaintDesign(painter, drawing, QRectF(QPointF(0, 0), size), font);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(ReferenceDesignRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond); // device pixel ratio

// The core's part alone: the drawing and the markers.
void ReferenceDesignDrawing(benchmark::State &state)
{
    const altivane::RocketDesign design = altivane::testing_designs::ReferenceDesign();
    const altivane::EngineFigureTexts engine = altivane::testing_designs::ReferenceMotor();
    for (auto _ : state) {
        auto drawing = altivane::DrawDesign(design, engine);
        benchmark::DoNotOptimize(drawing);
    }
}
BENCHMARK(ReferenceDesignDrawing)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
