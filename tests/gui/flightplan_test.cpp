// The flight plan window: opened from the main window, following the design, saying what is wrong
// with a field beside it, keeping its inputs per design, and printing the recovery device.

#include "app/mainwindow.h"
#include "fakes.h"
#include "guitest.h"
#include "io/planstore.h"
#include "windows/designview.h"
#include "windows/flightplanview.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace altivane;

namespace {

const QString Reference = QStringLiteral(ALTIVANE_TEST_DATA "/reference.avn");

class ScriptedViewDialog final : public DesignViewDialog
{
public:
    std::optional<QString> AskSavePath(QWidget *, const QString &, const QString &, const QStringList &) override
    {
        if (answers.isEmpty())
            return std::nullopt;
        return answers.takeFirst();
    }
    QStringList answers;
};

FlightPlanView *OpenPlan(Main &window)
{
    window.findChild<QAction *>(QStringLiteral("飛行計画"))->trigger();
    return window.findChild<FlightPlanView *>();
}

// The drawing operators of a PDF's pages, in the page's own units (points, from the bottom left):
// every content stream inflated, each "cm" applied to the "m" and "l" points that follow it.
struct PdfPath {
    QList<QList<QPointF>> Paths; // points of each path, in millimetres from the top left of A4
};

QList<PdfPath> PdfPages(const QByteArray &pdf)
{
    QList<PdfPath> pages;
    const QByteArray begin = "stream\n";
    for (qsizetype at = pdf.indexOf(">>\n" + begin); at >= 0; at = pdf.indexOf(">>\n" + begin, at + 1)) {
        const qsizetype start = at + 3 + begin.size();
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray sized(4, '\0');
        const quint32 guess = 16u * 1024 * 1024; // qUncompress takes the expected size first
        sized[0] = char(guess >> 24), sized[1] = char(guess >> 16), sized[2] = char(guess >> 8), sized[3] = char(guess);
        const QByteArray content = qUncompress(sized + pdf.mid(start, end - start));
        if (!content.contains(" cm\n"))
            continue; // a font or an image
        struct Matrix {
            double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
        };
        QList<Matrix> saved;
        Matrix m;
        PdfPath page;
        QList<double> operands;
        QList<QPointF> path;
        const auto mm = [](double points) { return points * 25.4 / 72; };
        for (const QByteArray &token : content.simplified().split(' ')) {
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                operands << value;
                continue;
            }
            if (token == "q") {
                saved << m;
            } else if (token == "Q" && !saved.isEmpty()) {
                m = saved.takeLast();
            } else if (token == "cm" && operands.size() >= 6) {
                const auto o = operands.mid(operands.size() - 6);
                m = {o[0] * m.a + o[1] * m.c, o[0] * m.b + o[1] * m.d, o[2] * m.a + o[3] * m.c, o[2] * m.b + o[3] * m.d,
                     o[4] * m.a + o[5] * m.c + m.e, o[4] * m.b + o[5] * m.d + m.f};
            } else if ((token == "m" || token == "l") && operands.size() >= 2) {
                const double x = operands[operands.size() - 2], y = operands.back();
                if (token == "m" && !path.isEmpty())
                    page.Paths << path, path.clear();
                path << QPointF(mm(m.a * x + m.c * y + m.e), 297 - mm(m.b * x + m.d * y + m.f));
            }
            operands.clear();
        }
        if (!path.isEmpty())
            page.Paths << path;
        pages << page;
    }
    return pages;
}

// Typing as the keyboard does, also characters QTest::keyClicks cannot send (full-width digits).
void Type(QLineEdit *edit, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

double Distance(QPointF p, QPointF q)
{
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

class FlightPlanTest : public QObject
{
    Q_OBJECT

private:
    altivane::testing::RecordingAssociation m_association;
    altivane::testing::ScriptedDialog m_dialog;

private slots:
    void menuItemOpensTheWindowOnTheDesign()
    {
        Main window(m_association, m_dialog);
        window.show();
        QAction *item = window.findChild<QAction *>(QStringLiteral("飛行計画"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
        QVERIFY(window.findChild<QMenu *>(QStringLiteral("ツール"))->actions().contains(item));
        window.OpenDesignFile(Reference);
        FlightPlanView *view = OpenPlan(window);
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->windowTitle(), QStringLiteral("AVN-「飛行計画」"));
        OpenPlan(window);
        QCOMPARE(window.findChildren<FlightPlanView *>().size(), 1);

        // The reference design on C6-5 with the defaults: the top is the run's 366.25 m.
        QVERIFY(view->Plan());
        QVERIFY(std::abs(view->Plan()->Curve.Top - 366.2485) < 1e-3);
        auto *events = view->findChild<QTableWidget *>(QStringLiteral("Events"));
        QCOMPARE(events->rowCount(), 5);
        QCOMPARE(events->item(2, 0)->text(), QStringLiteral("最高点"));
        QCOMPARE(events->item(2, 2)->text(), QStringLiteral("366.2"));
        QCOMPARE(view->findChild<QTableWidget *>(QStringLiteral("Checks"))->item(2, 1)->text(), QStringLiteral("要手続き"));
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("flight_plan_1_reference")));

        // A heavier rocket, typed in the main window, flies lower at once.
        auto *mass = window.findChild<QLineEdit *>(QStringLiteral("Text15"));
        mass->selectAll();
        QTest::keyClicks(mass, QStringLiteral("80"));
        QVERIFY(view->Plan());
        QVERIFY(view->Plan()->Curve.Top < 300);
    }

    void badFieldsSayWhyBesideThemAndAreNotKept_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("blank rod") << int(PlanField::RodLength) << QString() << QStringLiteral("値を入力してください");
        QTest::newRow("full-width wind") << int(PlanField::Wind) << QStringLiteral("３") << QStringLiteral("半角の数値で入力してください");
        QTest::newRow("negative canopy") << int(PlanField::CanopyDiameter) << QStringLiteral("-300") << QStringLiteral("0 より大きい値を入力してください");
        QTest::newRow("zero target") << int(PlanField::TargetRate) << QStringLiteral("0") << QStringLiteral("0 より大きい値を入力してください");
        QTest::newRow("spill 100") << int(PlanField::SpillHole) << QStringLiteral("100") << QStringLiteral("0 以上 100 未満の値を入力してください");
    }

    void badFieldsSayWhyBesideThemAndAreNotKept()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, reason);
        Main window(m_association, m_dialog);
        window.OpenDesignFile(Reference);
        FlightPlanView *view = OpenPlan(window);
        QLineEdit *wind = view->Field(PlanField::Wind);
        wind->selectAll();
        QTest::keyClicks(wind, QStringLiteral("2"));
        const QString key = PlanKey(Reference, "");
        QCOMPARE(ReadPlan(PlanStorePath(), key)->Wind, std::string("2"));

        QLineEdit *edit = view->Field(PlanField(field));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(edit, text);
        QCOMPARE(view->Reason(PlanField(field))->text(), reason);
        QVERIFY(!view->Plan());
        QCOMPARE(ReadPlan(PlanStorePath(), key)->Wind, std::string("2")); // the last whole set stays
        if (QTest::currentDataTag() == QLatin1String("full-width wind"))
            QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("flight_plan_2_bad_field")));
    }

    // What was typed for a design comes back with it in a new session; another design has its own.
    void inputsComeBackWithTheirDesign()
    {
        {
            Main window(m_association, m_dialog);
            window.OpenDesignFile(Reference);
            FlightPlanView *view = OpenPlan(window);
            view->findChild<QComboBox *>(QStringLiteral("Recovery"))->setCurrentIndex(int(RecoveryKind::Streamer));
            QLineEdit *width = view->Field(PlanField::StreamerWidth);
            width->selectAll();
            QTest::keyClicks(width, QStringLiteral("35"));
        }
        Main window(m_association, m_dialog);
        window.OpenDesignFile(Reference);
        FlightPlanView *view = OpenPlan(window);
        QCOMPARE(view->Texts().Recovery, RecoveryKind::Streamer);
        QCOMPARE(view->Field(PlanField::StreamerWidth)->text(), QStringLiteral("35"));
        QCOMPARE(view->Plan()->Recovery.Kind, RecoveryKind::Streamer);
        QVERIFY(altivane::testing::SaveShot(view, QStringLiteral("flight_plan_3_streamer")));
    }

    // A design without a file is known by its name: typing the name keeps the inputs shown and
    // leaves no plan behind for each name on the way.
    void typingTheNameOfANewDesignKeepsItsInputs()
    {
        Main window(m_association, m_dialog);
        window.show();
        FlightPlanView *view = OpenPlan(window);
        QLineEdit *wind = view->Field(PlanField::Wind);
        wind->selectAll();
        QTest::keyClicks(wind, QStringLiteral("5"));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("TextRN"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("XY"));
        QCOMPARE(wind->text(), QStringLiteral("5"));
        wind->selectAll();
        QTest::keyClicks(wind, QStringLiteral("6"));
        QCOMPARE(ReadPlan(PlanStorePath(), QStringLiteral("name:XY"))->Wind, std::string("6"));
        QCOMPARE(ReadPlan(PlanStorePath(), QStringLiteral("name:X")), std::nullopt);
    }

    // The recovery page of the printed PDF: the sector's sides and the check line measured on the
    // page from the PDF's own path coordinates. A 300 mm round canopy: sides of 150 mm.
    // (The PDF's content streams are read with their own "cm" matrices: no other reader is needed.)
    void printedSectorAndCheckLineMeasureTrue()
    {
        Main window(m_association, m_dialog);
        window.OpenDesignFile(Reference);
        FlightPlanView *view = OpenPlan(window);
        view->findChild<QComboBox *>(QStringLiteral("Recovery"))->setCurrentIndex(int(RecoveryKind::Parachute));
        for (const auto &[field, text] : {std::pair{PlanField::CanopyDiameter, "300"}, std::pair{PlanField::SpillHole, "20"}}) {
            view->Field(field)->selectAll();
            QTest::keyClicks(view->Field(field), QString::fromLatin1(text));
        }
        QTemporaryDir folder;
        // The window's own dialog is the desktop's; print through a second window on the same design.
        ScriptedViewDialog dialog;
        const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
        FlightPlanView own(dialog, PlanStorePath());
        FlightPlanView::Source source;
        source.Design = window.Design();
        source.Engine = window.EngineFigures();
        source.DesignPath = Reference;
        own.Publish(source);
        dialog.answers << pdf;
        own.findChild<QPushButton *>(QStringLiteral("型紙を印刷"))->click();
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (qEnvironmentVariableIsSet("KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("KEEP_PDF"));
        const QList<PdfPath> pages = PdfPages(bytes);
        QVERIFY(pages.size() >= 3);
        const PdfPath &recovery = pages[pages.size() - 2];
        bool checkLine = false, sector = false;
        QPointF apex;
        for (const QList<QPointF> &path : recovery.Paths) {
            if (path.size() == 2 && std::abs(Distance(path[0], path[1]) - 100) < 0.05 && std::abs(path[0].y() - path[1].y()) < 0.01)
                checkLine = true;
            if (path.size() > 40) { // the sector: apex, then the arc
                QVERIFY2(std::abs(Distance(path[0], path[1]) - 150) < 0.05, qPrintable(QString::number(Distance(path[0], path[1]))));
                const QPointF lastCorner = path.back() == path[0] ? path[path.size() - 2] : path.back();
                QVERIFY(std::abs(Distance(path[0], lastCorner) - 150) < 0.05);
                apex = path[0];
                sector = true;
            }
        }
        QVERIFY(checkLine);
        QVERIFY(sector);
        // The spill hole, 20 % of 300 mm across: an arc of radius 30 mm about the apex.
        int holePieces = 0;
        for (const QList<QPointF> &path : recovery.Paths) {
            if (path.size() == 2 && std::abs(Distance(apex, path[0]) - 30) < 0.05 && std::abs(Distance(apex, path[1]) - 30) < 0.05)
                ++holePieces;
        }
        QVERIFY(holePieces > 10);
    }
};

ALTIVANE_TEST_MAIN(FlightPlanTest)
#include "flightplan_test.moc"
