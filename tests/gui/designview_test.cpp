// The design view: opened from the main window, redrawn as the design is typed, its picture
// saved, and the fin templates painted at true size.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "recordingsheets.h"
#include "windows/designfiles.h"
#include "windows/designpicture.h"
#include "windows/designview.h"
#include "widgets/textwidgets.h"

#include "../fixtures/designs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <cmath>
#include <qplatformdefs.h>
#include <sys/stat.h>
#include <unistd.h>
#include <numbers>

using namespace altivane;
using namespace altivane::testing;

namespace {


// A screen-like picture of 700 × 400 pixels at 96 dpi.
class RecordingPicture final : public RecordingDevice
{
public:
    // These are public so tests pass the same rectangle to PaintDesign that the device reports.
    static constexpr int Width = 700, Height = 400;
    RecordingPicture() : RecordingDevice(Width, Height, 96) {}
};

// The bounding box of the dark pixels of a picture on white.
QRect Ink(const QImage &picture)
{
    // The rectangle starts null. Or-ing a null rectangle with a pixel gives that pixel, so the
    // first dark pixel starts the box. A picture with no dark pixels returns a null rectangle.
    QRect ink;
    // Converting first makes pixel() return an RGB value whatever format the source had.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels of grey 128 or lighter, such as faint antialiased edges, do not count as ink.
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

double Length(QPointF a, QPointF b)
{
    // The straight distance between two page points, converted to millimetres by
    // RecordingSheets::Mm.
    return RecordingSheets::Mm(std::hypot(a.x() - b.x(), a.y() - b.y()));
}

} // namespace

class DesignViewTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;
    // One temporary folder for the object's lifetime, shared by the tests that save files.
    QTemporaryDir m_folder;

    // The design and motor come as a pair so that std::apply can spread them into Publish.
    static std::pair<RocketDesign, EngineFigureTexts> Reference()
    {
        return {altivane::testing_designs::ReferenceDesign(), altivane::testing_designs::ReferenceMotor()};
    }

private slots:
    void menuItemOpensTheViewBesideTheDesign()
    {
        Main window(m_association, m_dialog);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *item = window.findChild<QAction *>(QStringLiteral("設計図"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("設計図"));
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        QVERIFY(window.findChild<QMenu *>(QStringLiteral("ツール"))->actions().contains(item));

        item->trigger();
        auto *view = window.findChild<DesignView *>();
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->windowTitle(), QStringLiteral("AVN-「設計図」"));
        QVERIFY(view->isWindow() && !view->isModal());
        // Triggering the item again must reuse the open view: there is still exactly one
        // DesignView child.
        item->trigger(); // the same window again
        QCOMPARE(window.findChildren<DesignView *>().size(), 1);
    }

    // Typing the reference design field by field: each marker appears once the fields the run reads
    // for it are numbers (the centre of gravity of method 1 needs the mass and the hang point).
    void markersAppearAsTheDesignIsTyped()
    {
        Main window(m_association, m_dialog);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QAction *>(QStringLiteral("設計図"))->trigger();
        auto *view = window.findChild<DesignView *>();
        view->resize(820, 460);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Before anything is typed, neither marker has a position. Missing names the first input
        // that is absent, a method checkbox.
        QVERIFY(!view->Drawing().Cg.Position && !view->Drawing().Cp.Position);
        QCOMPARE(QString::fromStdString(view->Drawing().Missing), QStringLiteral("「方法」のチェックボックスのどちらかをチェックして下さい。"));
        QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("design_view_1_empty")));

        // Each step gives the control to act on and whether the centre of gravity and the centre
        // of pressure must be shown after it. The centre of pressure appears at Text12. The centre
        // of gravity appears only at Text15, after Check1 and the hang point in Text14.
        struct Step {
            const char *control;
            const char *text; // typed; nullptr: clicked
            bool cg, cp;
        };
        const Step steps[] = {
            {"Text1", "70", false, false},    {"Option1(1)", nullptr, false, false}, {"Text2", "300", false, false},
            {"Text3", "24.8", false, false},  {"Text4", "30", false, false},         {"Text5", "5", false, false},
            {"Text6", "4", false, false},     {"Combo1", "3", false, false},         {"Text7", "310", false, false},
            {"Text8", "55", false, false},    {"Text9", "60", false, false},         {"Text10", "30", false, false},
            {"Text11", "30", false, false},   {"Text12", "50", false, true},         {"Text13", "2", false, true},
            {"Check1", nullptr, false, true}, {"Text14", "290", false, true},         {"Text15", "40", true, true},
        };
        for (const Step &step : steps) {
            QWidget *control = window.findChild<QWidget *>(QString::fromLatin1(step.control));
            QVERIFY2(control, step.control);
            if (!step.text) {
                QTest::mouseClick(control, Qt::LeftButton);
            } else {
                QWidget *target = control;
                // For an editable combo box, the keys are typed into its line edit.
                if (auto *combo = qobject_cast<QComboBox *>(control))
                    target = combo->lineEdit();
                QTest::keyClicks(target, QString::fromLatin1(step.text));
            }
            QCoreApplication::processEvents(); // a view on the screen draws at the next turn of the event loop
            QVERIFY2(bool(view->Drawing().Cg.Position) == step.cg, step.control);
            QVERIFY2(bool(view->Drawing().Cp.Position) == step.cp, step.control);
            if (QLatin1String(step.control) == QLatin1String("Text13"))
                QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("design_view_2_shape")));
        }
        // After every field is filled, the only thing missing is the engine.
        QVERIFY(QString::fromStdString(view->Drawing().Missing).startsWith(QStringLiteral("エンジンが決定されていません")));

        auto *engine = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
        // The engine is confirmed as in the main window: the designation is typed, then Command1
        // is clicked.
        engine->lineEdit()->setText(QStringLiteral("C6-5"));
        QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCoreApplication::processEvents();
        const DesignDrawing &drawing = view->Drawing();
        QVERIFY(drawing.Missing.empty());
        // The centre of gravity is the 290 typed into Text14 above.
        QCOMPARE(*drawing.Cg.Position, 290.0);
        QCOMPARE(QString::fromStdString(drawing.Cp.Caption), QStringLiteral("圧力中心 311.3 mm"));
        QCOMPARE(QString::fromStdString(drawing.Stability->Caption), QStringLiteral("安定比 0.86"));
        QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("design_view_3_complete")));

        // New empties the drawing again.
        altivane::testing::SeenMessage seen;
        altivane::testing::AnswerNextMessageBox(QMessageBox::Yes, &seen);
        window.findChild<QAction *>(QStringLiteral("新規"))->trigger();
        QCoreApplication::processEvents();
        // After New, the drawing has neither a nose nor a centre of pressure.
        QVERIFY(!view->Drawing().Nose && !view->Drawing().Cp.Position);
    }

    void savesTheDrawingAsSvgOrPng()
    {
        ScriptedViewDialog dialog;
        DesignView view(dialog);
        std::apply([&view](const auto &...published) { view.Publish(published...); }, Reference());
        view.resize(700, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *save = view.findChild<QPushButton *>(QStringLiteral("画像を保存"));

        const QString svg = m_folder.filePath(QStringLiteral("rocket.svg"));
        const QString png = m_folder.filePath(QStringLiteral("rocket.png"));
        // The first click takes the SVG path and the second the PNG path. The first dialog's
        // offered filters are checked below.
        dialog.answers = {svg, png, QString()};
        QTest::mouseClick(save, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(dialog.offeredFilters.first(), (QStringList{"SVG 画像 (*.svg)", "PNG 画像 (*.png)"}));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(svgFile.readAll());
        QVERIFY(written.contains(QStringLiteral("<path"))); // text as outlines
        QVERIFY(!written.contains(QStringLiteral("<text")));
        const QImage picture(png);
        // The PNG has twice the pixels of the Picture widget in each direction.
        QCOMPARE(picture.size(), view.findChild<QWidget *>(QStringLiteral("Picture"))->size() * 2);
        QVERIFY(altivane::testing::SaveShot(&view, QStringLiteral("design_view_reference")));

        // A folder that does not exist: a clear message, and nothing else happens.
        dialog.answers = {m_folder.filePath(QStringLiteral("missing/rocket.png"))};
        altivane::testing::SeenMessage seen;
        altivane::testing::AnswerNextMessageBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("エラー"));
        QVERIFY(seen.text.startsWith(QStringLiteral("画像を保存できませんでした。ファイル「")));
    }

    void savePathFollowsATypedPictureSuffix_data()
    {
        // Each row gives the typed name, the selected filter as an index into filters, and the
        // path that must result.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filter"); // 0: SVG, 1: PNG
        QTest::addColumn<QString>("saved");
        QTest::newRow("png-name-under-svg") << "ref.png" << 0 << "ref.png";
        QTest::newRow("svg-name-under-png") << "ref.svg" << 1 << "ref.svg";
        QTest::newRow("upper-case-suffix") << "REF.PNG" << 0 << "REF.PNG";
        QTest::newRow("bare-name-svg") << "ref" << 0 << "ref.svg";
        QTest::newRow("bare-name-png") << "ref" << 1 << "ref.png";
        // A typed .svg or .png suffix wins over the filter, whatever its case. Any other suffix
        // counts as part of the name, so "ref.jpg" under PNG becomes "ref.jpg.png".
        QTest::newRow("other-suffix-is-part-of-the-name") << "ref.jpg" << 1 << "ref.jpg.png";
        QTest::newRow("dot-in-the-name") << "v1.2" << 0 << "v1.2.svg";
    }

    void savePathFollowsATypedPictureSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(int, filter);
        QFETCH(QString, saved);
        const QStringList filters{QStringLiteral("SVG 画像 (*.svg)"), QStringLiteral("PNG 画像 (*.png)")};
        QCOMPARE(SavePathFor(typed, filters[filter], filters), saved);
    }

    // Through the desktop's own dialog: "ref.png" typed while the SVG type is selected is a PNG.
    void typingAPngNameInTheDialogSavesAPng()
    {
        // This is the real file dialog. The click blocks until the modal dialog closes, so a timer
        // answers it from inside the event loop.
        FileDesignViewDialog dialog;
        DesignView view(dialog);
        std::apply([&view](const auto &...published) { view.Publish(published...); }, Reference());
        view.resize(700, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString typed = m_folder.filePath(QStringLiteral("ref.png"));
        bool answered = false;
        QTimer poll;
        // Each tick does at most one stage. While the name differs, it asserts the SVG filter is
        // still selected and types the PNG name. Once selectedFiles reports that path, it saves a
        // shot and accepts. answered stops any later tick from acting.
        connect(&poll, &QTimer::timeout, &view, [&] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!files || answered)
                return;
            auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return;
            if (name->text() != typed) {
                QCOMPARE(files->selectedNameFilter(), QStringLiteral("SVG 画像 (*.svg)"));
                name->setText(typed);
                return;
            }
            if (files->selectedFiles().value(0) != typed)
                return;
            answered = true;
            QVERIFY(altivane::testing::SaveShot(files, QStringLiteral("design_view_save_dialog")));
            static_cast<QDialog *>(files)->accept();
        });
        poll.start(10);
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("画像を保存")), Qt::LeftButton);
        // The click returns only after the dialog has closed, so answered is already set here.
        QVERIFY(answered);
        // The format is read from the file's content, so this fails if SVG data was written under
        // a .png name.
        QCOMPARE(QImageReader(typed).format(), QByteArray("png"));
        QVERIFY(!QFileInfo::exists(typed + QStringLiteral(".svg")));
    }

    // The saved SVG reads the same in a renderer that is not Qt's: the text is outlines, so its
    // extent in rsvg-convert matches Qt's rendering of the file and the program's own drawing.
    void svgTextRendersAlikeOutsideQt()
    {
        const QString converter = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
        if (converter.isEmpty())
            QSKIP("rsvg-convert (librsvg2-bin) is not installed");
        const QSize size(360, 48);
        const QString text = QStringLiteral("フィン 3 枚、重心 330.0 mm");
        const QFont font = ProgramFont(12);
        // One painting routine feeds both the SVG export and a direct raster render, so all three
        // pictures show the same text.
        const auto paint = [&](QPainter &painter, const QRectF &area) {
            painter.fillRect(area, Qt::white);
            painter.setFont(font);
            painter.setPen(Qt::black);
            DrawTextRun(painter, QPointF(10, 32), text);
        };
        const QString svg = m_folder.filePath(QStringLiteral("text.svg"));
        // SavePicture returns a failure message only on failure, so an empty result means the save
        // succeeded.
        QVERIFY(!SavePicture(svg, size, paint));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        QVERIFY2(!written.contains(QStringLiteral("<text")), "text left to the viewer's fonts");

        // Three pictures are compared: the text painted directly, Qt's rendering of the SVG, and
        // rsvg-convert's rendering of the SVG.
        QImage drawn(size, QImage::Format_RGB32); // as the window draws it
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            paint(painter, QRectF(QPointF(0, 0), size));
        }
        QImage byQt(size, QImage::Format_RGB32);
        byQt.fill(Qt::white);
        {
            QPainter painter(&byQt);
            QSvgRenderer(svg).render(&painter);
        }
        const QString png = m_folder.filePath(QStringLiteral("text-rsvg.png"));
        QProcess rsvg;
        rsvg.start(converter, {QStringLiteral("-w"), QString::number(size.width()), QStringLiteral("-h"),
                               QString::number(size.height()), QStringLiteral("-b"), QStringLiteral("white"),
                               QStringLiteral("-o"), png, svg});
        QVERIFY(rsvg.waitForFinished(30000));
        QCOMPARE(rsvg.exitCode(), 0);
        const QImage byRsvg(png);
        QCOMPARE(byRsvg.size(), size);

        const QRect expected = Ink(drawn);
        QVERIFY(expected.width() > 150); // the whole run, not a piece of it
        // The ink box of each renderer must match the direct painting within one pixel on every
        // edge.
        for (const auto &[renderer, picture] : {std::pair{"Qt", Ink(byQt)}, std::pair{"rsvg", Ink(byRsvg)}}) {
            const QString seen = QStringLiteral("%1: %2,%3 %4x%5 against %6,%7 %8x%9")
                                     .arg(QLatin1String(renderer)).arg(picture.x()).arg(picture.y())
                                     .arg(picture.width()).arg(picture.height()).arg(expected.x()).arg(expected.y())
                                     .arg(expected.width()).arg(expected.height());
            QVERIFY2(std::abs(picture.left() - expected.left()) <= 1 && std::abs(picture.right() - expected.right()) <= 1
                         && std::abs(picture.top() - expected.top()) <= 1 && std::abs(picture.bottom() - expected.bottom()) <= 1,
                     qPrintable(seen));
        }
    }

    // The captions step aside from each other: a centre of gravity near the fins puts its caption
    // where the fin count stood.
    void captionsNeverOverlap_data()
    {
        QTest::addColumn<QString>("hangPoint");
        // The hang points move the centre of gravity along the body. 330 puts it near the fins.
        for (const char *mm : {"200", "290", "310", "330", "350", "365"})
            QTest::newRow(mm) << QString::fromLatin1(mm);
    }

    void captionsNeverOverlap()
    {
        QFETCH(QString, hangPoint);
        RocketDesign design = altivane::testing_designs::ReferenceDesign();
        design.HangCgDistance = hangPoint.toStdString();
        const DesignDrawing drawing = DrawDesign(design, altivane::testing_designs::ReferenceMotor());
        QVERIFY(drawing.Cg.Position && drawing.FinCount);
        RecordingPicture picture;
        QPainter painter(&picture);
        // The recording device keeps each text run with its box, so overlaps can be checked
        // without pixels.
        PaintDesign(painter, drawing, QRectF(0, 0, RecordingPicture::Width, RecordingPicture::Height), ProgramFont(9));
        painter.end();
        const RecordingEngine::Page &page = picture.engine.pages.front();
        // The fin count caption, with 枚, must be painted for any hang point.
        QVERIFY(page.texts.join(QString()).contains(QStringLiteral("枚")));
        for (qsizetype i = 0; i < page.textBoxes.size(); ++i) {
            for (qsizetype j = i + 1; j < page.textBoxes.size(); ++j) {
                // Pieces of one caption abut; the inner box of each is what must stay apart.
                const QRectF a = page.textBoxes[i].adjusted(1, 2, -1, -2), b = page.textBoxes[j].adjusted(1, 2, -1, -2);
                QVERIFY2(!a.intersects(b), qPrintable(page.texts[i] + QStringLiteral(" / ") + page.texts[j]));
            }
        }
        // Only one row saves a window shot.
        if (hangPoint == QStringLiteral("330")) {
            ScriptedViewDialog dialog;
            DesignView view(dialog);
            view.Publish(design, altivane::testing_designs::ReferenceMotor());
            view.resize(700, 400);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            QVERIFY(altivane::testing::SaveShot(&view, QStringLiteral("design_view_cg_near_the_fins")));
        }
    }

    // The picture keeps the shape's ground between paints: whatever it showed before, its pixels
    // are PaintDesign's for the design it shows now.
    void picturePaintsWhatPaintDesignPaints()
    {
        // The designs come in order: the reference; markers moved over the same shape; a new body
        // length and fin span; an empty design; the shape again. A leftover from the previous
        // paint would make the grab differ from the fresh PaintDesign below.
        auto [design, engine] = Reference();
        std::vector<RocketDesign> designs{design};
        design.MassWithoutEngine = "52";     // the markers move over the same shape
        designs.push_back(design);
        design.HangCgDistance = "150";
        designs.push_back(design);
        design.BodyLength = "320";           // another shape
        designs.push_back(design);
        design.FinSpan = "60";
        designs.push_back(design);
        designs.push_back(RocketDesign{});    // nothing to draw, then the shape again
        designs.push_back(design);
        DesignPicture picture;
        picture.setFont(ProgramFont(9));
        picture.resize(700, 400);
        for (std::size_t i = 0; i < designs.size(); ++i) {
            const DesignDrawing drawing = DrawDesign(designs[i], engine);
            picture.SetDrawing(drawing);
            const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
            // The same ratio gives PaintDesign the same logical size the widget had.
            expected.setDevicePixelRatio(shown.devicePixelRatio());
            QPainter painter(&expected);
            PaintDesign(painter, drawing, picture.rect(), picture.font());
            painter.end();
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("design %1").arg(i)));
        }
        // Another size, and rendered at twice the pixels (as the window shots are): the ground follows.
        picture.resize(640, 420);
        // The ratio returns to 1 after 2, which checks that nothing from the double-size render
        // lingers.
        for (qreal ratio : {1.0, 2.0, 1.0}) {
            QImage shown(picture.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            shown.setDevicePixelRatio(ratio);
            picture.render(&shown);
            QImage expected(shown.size(), QImage::Format_ARGB32_Premultiplied);
            expected.setDevicePixelRatio(ratio);
            QPainter painter(&expected);
            PaintDesign(painter, picture.Drawing(), picture.rect(), picture.font());
            painter.end();
            QVERIFY2(shown == expected, qPrintable(QString::number(ratio)));
        }
    }

    // An empty design: one quiet line, no scale bar, no axis.
    void emptyDesignShowsAHintAlone()
    {
        RecordingPicture picture;
        QPainter painter(&picture);
        PaintDesign(painter, DrawDesign(RocketDesign{}, EngineFigureTexts{}), QRectF(0, 0, 700, 400), ProgramFont(9));
        painter.end();
        const RecordingEngine::Page &page = picture.engine.pages.front();
        QCOMPARE(page.texts.join(QString()),
                 QStringLiteral("ノーズコーンとボディーチューブの寸法を入力すると、ここにロケットの側面図が表示されます。"));
        // Only the hint text is painted: no scale bar and no axis lines.
        QVERIFY(page.lines.isEmpty());
    }

    // The fin outlines as painted on the page measure a, b, m and s; the strip π × db.
    void templatesArePaintedAtTrueSize()
    {
        const auto [design, engine] = Reference();
        // The reference fins are a 60, b 30, m 30 and s 50, and the tube diameter is 24.8. The
        // strip should therefore measure π × 24.8 ≈ 77.9 mm.
        const TemplateSheets sheets = LayOutTemplates(DrawDesign(design, engine), design.RocketName);
        RecordingSheets page;
        QVERIFY(PaintSheets(page, sheets, QFont()));
        QCOMPARE(page.engine.pages.size(), 1);
        const RecordingEngine::Page &drawn = page.engine.pages.first();
        QCOMPARE(drawn.polygons.size(), 4); // the strip and three fins
        const QPolygonF &strip = drawn.polygons[0];
        QVERIFY(std::abs(Length(strip[0], strip[1]) - std::numbers::pi * 24.8) < 0.1);
        for (qsizetype i = 1; i < drawn.polygons.size(); ++i) {
            const QPolygonF &fin = drawn.polygons[i];
            // The fin's corners in order: 0–1 is a, 2–3 is b, and the horizontal and vertical
            // offsets from 0 to 3 are m and s.
            QVERIFY(std::abs(Length(fin[0], fin[1]) - 60) < 0.1);                          // a
            QVERIFY(std::abs(Length(fin[2], fin[3]) - 30) < 0.1);                          // b
            QVERIFY(std::abs(RecordingSheets::Mm(fin[3].x() - fin[0].x()) - 30) < 0.1);    // m
            QVERIFY(std::abs(RecordingSheets::Mm(fin[0].y() - fin[3].y()) - 50) < 0.1);    // s
        }
        // Some line on the page must measure 100 mm in print.
        const bool checkLine = std::any_of(drawn.lines.begin(), drawn.lines.end(), [](const QLineF &line) {
            return std::abs(RecordingSheets::Mm(line.length()) - 100) < 0.1;
        });
        QVERIFY(checkLine);
        QVERIFY(drawn.texts.contains(QStringLiteral("a = 60")));
    }

    void printsTheTemplatesAsAnA4Pdf()
    {
        ScriptedViewDialog dialog;
        DesignView view(dialog);
        std::apply([&view](const auto &...published) { view.Publish(published...); }, Reference());
        const QString pdf = m_folder.filePath(QStringLiteral("fins.pdf"));
        dialog.answers = {pdf};
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("型紙を印刷")), Qt::LeftButton);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A written PDF file begins with "%PDF-".
        QVERIFY(bytes.startsWith("%PDF-"));
        const qsizetype box = bytes.indexOf("/MediaBox");
        // The failure message shows the 40 bytes found after /MediaBox.
        QVERIFY2(bytes.mid(box, 40).startsWith("/MediaBox [0 0 595.000000 842.000000]"), bytes.mid(box, 40).constData()); // A4 portrait in points
    }

    void templatesNeedTheFinsAndTheTube()
    {
        ScriptedViewDialog dialog;
        DesignView view(dialog);
        auto design = altivane::testing_designs::ReferenceDesign();
        // The diameter is cleared, so no strip can be laid out. The message must name that field.
        design.BodyDiameter.clear();
        view.Publish(design, altivane::testing_designs::ReferenceMotor());
        altivane::testing::SeenMessage seen;
        altivane::testing::AnswerNextMessageBox(QMessageBox::Ok, &seen);
        QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("型紙を印刷")), Qt::LeftButton);
        QVERIFY(seen.shown);
        QVERIFY(seen.text.contains(QStringLiteral("ボディーチューブ 直径 (db)")));
        QVERIFY(dialog.offeredFilters.isEmpty()); // no dialog for a sheet that cannot be made
    }

    // The exports write through the same routine as Save: a pipe or a link to a device is refused
    // with the reason and left as it was, a read-only file too.
    void exportsRefuseWhatIsNoFileWithTheReason_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fifo") << QStringLiteral("fifo") << QStringLiteral("通常のファイルではありません");
        QTest::newRow("link-to-a-device") << QStringLiteral("device") << QStringLiteral("通常のファイルではありません");
        QTest::newRow("own-read-only-file") << QStringLiteral("read-only") << QStringLiteral("書き込む権限がありません");
    }
    void exportsRefuseWhatIsNoFileWithTheReason()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Each scenario covers all three exports: SVG and PNG through SavePicture, and the
        // templates through SaveTemplatesPdf.
        for (const QString &name : {QStringLiteral("drawing.svg"), QStringLiteral("drawing.png"), QStringLiteral("templates.pdf")}) {
            const QString path = dir.filePath(name);
            const QByteArray bytes = QFile::encodeName(path);
            // A named pipe, a link to /dev/null, or a file holding "before" that only its owner
            // may read.
            if (scenario == QStringLiteral("fifo"))
                QCOMPARE(::mkfifo(bytes.constData(), 0600), 0);
            else if (scenario == QStringLiteral("device"))
                QCOMPARE(::symlink("/dev/null", bytes.constData()), 0);
            else {
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("before");
                file.close();
                QVERIFY(file.setPermissions(QFileDevice::ReadOwner));
            }
            const auto failure = name.endsWith(QStringLiteral(".pdf"))
                ? SaveTemplatesPdf(path, LayOutTemplates(DrawDesign(testing_designs::ReferenceDesign(), testing_designs::ReferenceMotor()), ""), QFont())
                : SavePicture(path, QSize(40, 20), [](QPainter &painter, const QRectF &area) { painter.fillRect(area, Qt::red); });
            // The result must hold a message, and the message must give the scenario's reason.
            QVERIFY(failure);
            QVERIFY2(failure->contains(reason), qPrintable(*failure));
            QT_STATBUF info;
            // lstat examines the link itself, not its target. The pipe must still be a pipe and
            // the link still a link, not replaced by a regular file.
            QCOMPARE(QT_LSTAT(bytes.constData(), &info), 0);
            QCOMPARE(S_ISFIFO(info.st_mode), scenario == QStringLiteral("fifo"));
            QCOMPARE(S_ISLNK(info.st_mode), scenario == QStringLiteral("device"));
            // The read-only file must still hold exactly what it held before.
            if (scenario == QStringLiteral("read-only")) {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), QByteArray("before"));
            }
        }
    }
};

ALTIVANE_TEST_MAIN(DesignViewTest)
#include "designview_test.moc"
