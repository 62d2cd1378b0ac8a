// Build tool: draws SVG pictures ahead at the usual display scales, for the program's resources.
// prerender OUTPUT_FOLDER SVG... writes NAME@RATIO.avpx for every picture and ratio.
#include "pictures/svgimage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv); // fonts for the pictures' captions
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: prerender OUTPUT_FOLDER SVG...\n");
        return 2;
    }
    const QDir output(arguments[1]);
    for (const QString &svg : arguments.mid(2)) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "prerender: %s is no SVG picture\n", qPrintable(svg));
            return 1;
        }
        const QString name = QFileInfo(svg).completeBaseName();
        for (qreal ratio : altivane::PrerenderedRatios) {
            const QImage image = altivane::RenderSvgAs<QImage>(renderer, renderer.defaultSize(), ratio);
            // Only the name after the resource prefix counts here.
            const QString path = output.filePath(altivane::PrerenderedPath(name, ratio).section(u'/', -1));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(altivane::PrerenderedFile(image)) < 0) {
                std::fprintf(stderr, "prerender: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
