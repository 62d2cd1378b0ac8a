/*
 * Implements the designer window. BuildControls creates one widget per MainControls row, maps each
 * design field to its widget and chains the Tab order. BuildMenus and Connect add the menus and
 * wire the handlers, the one-minute keep timer and the change notifications. Design reads the live
 * widgets through ControlsSource into ReadDesign. Simulate_Click runs the analysis, reports a
 * failure and focuses the blamed field, or publishes the result with a new run number to a
 * Simulator that is created once. Edits raise DesignChanged, which may be held back by nested
 * ChangeBatch objects and marks the design for keeping. Closing this window closes all the others.
 */
#include "app/mainwindow.h"

#include "app/fileassociation.h"
#include "app/mainlayout.h"
#include "windows/designview.h"
#include "analysis/analysis.h"
#include "analysis/failurereason.h"
#include "io/lastdesign.h"
#include "design/failuremessages.h"
#include "widgets/enginechoice.h"
#include "widgets/errormessage.h"
#include "widgets/menubar.h"
#include "widgets/menukeys.h"
#include "widgets/picturewidgets.h"
#include "widgets/placement.h"
#include "widgets/textwidgets.h"
#include "windows/simulator.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

namespace altivane {

namespace {

// 60 × 1000 = 60000 ms. The timer fires every minute, but a design is kept only when it changed
// since the last keep.
constexpr int KeepIntervalMs = 60 * 1000; // how often a changed design is kept in the state folder

// Client area of the window on the design grid, in twips; the menu bar sits above it.
constexpr int ClientWidthTwips = 9540;
constexpr int ClientHeightTwips = 6195;
// Only this left-top point is used, in Form_Load, as the window's starting position.
constexpr int ClientLeftTwips = 30;
constexpr int ClientTopTwips = 615;
constexpr qreal DefaultFontPoints = 9;
constexpr qreal EngineFieldFontPoints = 7.5;

// Indexed by the tip button's Index 0 to 2, matching Option1(0) to Option1(2).
const char *const TipPictures[3] = {"tip_conical", "tip_ogive", "tip_rounded"};

// A line edit gives its text. Any other field control is read through QComboBox::currentText.
QString FieldText(const QWidget *control)
{
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    return static_cast<const QComboBox *>(control)->currentText();
}

// Lets ReadDesign read the live controls. It holds references to Main's field map and tip-button
// array, so it must not outlive that window. Design() uses it only as a temporary.
class ControlsSource final : public DesignSource
{
public:
    ControlsSource(const std::map<DesignField, QWidget *> &fields, const std::array<PictureButton *, 3> &tips,
                   const QCheckBox *check1, const QCheckBox *check2)
        : m_fields(fields), m_tips(tips), m_check1(check1), m_check2(check2)
    {
    }
    std::string FieldText(DesignField field) const override
    {
        return altivane::FieldText(m_fields.at(field)).toStdString();
    }
    std::optional<TipShape> SelectedTipShape() const override
    {
        // The first checked button wins, and none checked gives nothing. Index i becomes the
        // TipShape, so the buttons' order must follow that enum.
        for (int i = 0; i < 3; ++i) {
            if (m_tips[std::size_t(i)]->isChecked())
                return TipShape(i);
        }
        return std::nullopt;
    }
    bool MethodTicked(int method) const override
    {
        // Method 1 reads Check1. Every other number reads Check2.
        return (method == 1 ? m_check1 : m_check2)->isChecked();
    }

private:
    const std::map<DesignField, QWidget *> &m_fields;
    const std::array<PictureButton *, 3> &m_tips;
    const QCheckBox *m_check1;
    const QCheckBox *m_check2;
};

} // namespace

// The order matters. Connect needs the widgets and menu actions made before it. Form_Load places
// controls that already exist. BeginDocument comes last, once everything is wired.
Main::Main(FileAssociation &association, DesignFileDialog &dialog, QWidget *parent)
    : QMainWindow(parent), m_dialog(dialog), m_help(DefaultHelpContents())
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Altivane Ver" ALTIVANE_VERSION));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ProgramFont(DefaultFontPoints));
    // The menu bar and the picture cover the window: it is not filled with its colour first, only
    // where a window manager has made it larger than they are (see paintEvent).
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildControls();
    BuildMenus();
    Connect();
    Form_Load(association);
    BeginDocument(QStringLiteral("新規")); // today's date alone is no change worth keeping
}

Main::~Main() = default;

void Main::BuildControls()
{
    m_canvas = new PictureWidget(QStringLiteral("main_background"), this);
    m_canvas->setObjectName(QStringLiteral("Canvas"));
    // The canvas keeps the client's design size in pixels, converted from twips on the design
    // grid.
    m_canvas->setFixedSize(TwipsToPixels(0, 0, ClientWidthTwips, ClientHeightTwips, DesignGrid).size());
    setCentralWidget(m_canvas);

    auto *frame = new Outline(QColor(255, 255, 255, 90), m_canvas);
    frame->setObjectName(QStringLiteral("Image2"));

    std::vector<std::pair<int, QWidget *>> tabOrder;
    // Filled by each EngineField row's Index, then handed to Combo2 after the loop.
    std::array<QLabel *, 5> engineFields{}; // Label1 .. Label5
    for (const MainControl &control : MainControls()) {
        QWidget *widget = nullptr;
        const QString name = QString::fromLatin1(control.Name);
        switch (control.Kind) {
        case ControlKind::TextBox:
        case ControlKind::NameBox:
        case ControlKind::DateBox: {
            // Numeric fields get NumericTextBox. Name and date rows get the plain TextBox.
            QLineEdit *box = control.Kind == ControlKind::TextBox ? new NumericTextBox(m_canvas) : new TextBox(m_canvas);
            if (control.Kind == ControlKind::DateBox) {
                box->setAlignment(Qt::AlignCenter);
                QFont narrow = box->font(); // a whole date in the box, also at the fixed 12 points
                narrow.setStretch(QFont::SemiCondensed);
                box->setFont(narrow);
                box->setInputMethodHints(Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
            }
            // Each text-kind row carries a Field, so the dereference is on a filled optional. The
            // component boxes start at 0.
            if (IsComponentField(*control.Field))
                box->setText(QStringLiteral("0"));
            if (control.Kind == ControlKind::DateBox)
                TextDate = box;
            widget = box;
            break;
        }
        case ControlKind::DropDown: {
            auto *box = new QComboBox(m_canvas);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->setCompleter(nullptr); // the text is taken as typed: no completion, no case change
            box->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
            // The items 3, 4 and 6 are offered, but none is selected and the text is cleared, so
            // the fin count starts empty.
            box->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("6")});
            box->setCurrentIndex(-1);
            box->clearEditText();
            Combo1 = box;
            widget = box;
            break;
        }
        case ControlKind::EngineChoice:
            Combo2 = new EngineChoice(m_canvas);
            widget = Combo2;
            break;
        case ControlKind::TipButton: {
            const QString picture = QString::fromLatin1(TipPictures[control.Index]);
            auto *button = new PictureButton(picture, m_canvas);
            button->setCheckable(true);
            // The first tip shape starts ticked. The other two start clear.
            button->setChecked(control.Index == 0);
            Option1[std::size_t(control.Index)] = button;
            widget = button;
            break;
        }
        case ControlKind::MethodBox: {
            auto *box = new QCheckBox(m_canvas);
            // Index 1 becomes Check1. Any other index becomes Check2.
            if (control.Index == 1)
                Check1 = box;
            else
                Check2 = box;
            widget = box;
            break;
        }
        case ControlKind::ConfirmButton:
            Command1 = new PictureButton(QStringLiteral("button_confirm"), m_canvas);
            widget = Command1;
            break;
        case ControlKind::SimulateButton:
            Simulate = new PictureButton(QStringLiteral("button_simulate"), m_canvas);
            widget = Simulate;
            break;
        case ControlKind::EngineField: {
            auto *label = new FittedLabel(m_canvas);
            label->setFont(ProgramFont(EngineFieldFontPoints));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            WhiteOnPicture(*label);
            label->setAccessibleDescription(control.Caption);
            engineFields[std::size_t(control.Index)] = label;
            widget = label;
            break;
        }
        }
        widget->setObjectName(name);
        // The engine fields carry their caption as the description set above, not as an accessible
        // name.
        if (control.Kind != ControlKind::EngineField)
            widget->setAccessibleName(control.Caption);
        // This map is the only binding of fields to widgets. ControlsSource, the change
        // connections and FocusBlamedField all read it.
        if (control.Field)
            m_fieldControls[*control.Field] = widget;
        if (control.Tab >= 0)
            tabOrder.emplace_back(control.Tab, widget);
    }
    // Called after the loop because both Combo2 and Command1 are created inside it.
    Combo2->ConfirmWith(Command1, engineFields);
    // The pairs sort by Tab number, so gaps such as 39 or 41 simply drop out. Each control is then
    // chained to the next one.
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
}

void Main::BuildMenus()
{
    setMenuBar(new MenuBar(this));
    // The name goes on both the menu and its menu action, so either can be found by name.
    const auto addMenu = [this](const QString &name, const QString &caption) {
        QMenu *menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        return menu;
    };
    // Every item goes through MenuKeys, so that its key works while a text field has the focus
    // (the fields' own editing keys, such as Ctrl+E, would swallow it otherwise). A later item or
    // window with a menu key does the same.
    auto *keys = new MenuKeys(this);
    const auto addItem = [keys](QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key) {
        return keys->Add(menu, name, caption, key);
    };
    QMenu *file = addMenu(QStringLiteral("ファイル"), QStringLiteral("ファイル(&F)"));
    新規 = addItem(file, QStringLiteral("新規"), QStringLiteral("新規"), QKeySequence(Qt::CTRL | Qt::Key_N));
    開く = addItem(file, QStringLiteral("開く"), QStringLiteral("開く"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // A plain submenu with no key. Its items are filled in each time it is about to show.
    前回終了時の設計を開く = file->addMenu(QStringLiteral("前回終了時の設計を開く"));
    前回終了時の設計を開く->setObjectName(QStringLiteral("前回終了時の設計を開く"));
    前回終了時の設計を開く->menuAction()->setObjectName(QStringLiteral("前回終了時の設計を開く"));
    保存 = addItem(file, QStringLiteral("保存"), QStringLiteral("保存"), QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator()->setObjectName(QStringLiteral("Borderline"));
    終了 = addItem(file, QStringLiteral("終了"), QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QMenu *tools = addMenu(QStringLiteral("ツール"), QStringLiteral("ツール(&T)"));
    到達高度の概算 = addItem(tools, QStringLiteral("到達高度の概算"), QStringLiteral("到達高度の概算"),
                             QKeySequence(Qt::CTRL | Qt::Key_E));
    到達高度の測定 = addItem(tools, QStringLiteral("到達高度の測定"), QStringLiteral("到達高度の測定"),
                             QKeySequence(Qt::CTRL | Qt::Key_M));
    エンジン選択ガイド = addItem(tools, QStringLiteral("エンジン選択ガイド"), QStringLiteral("エンジン選択ガイド"),
                                 QKeySequence(Qt::CTRL | Qt::Key_G));
    設計図 = addItem(tools, QStringLiteral("設計図"), QStringLiteral("設計図"), QKeySequence(Qt::CTRL | Qt::Key_D));
    飛行計画 = addItem(tools, QStringLiteral("飛行計画"), QStringLiteral("飛行計画"), QKeySequence(Qt::CTRL | Qt::Key_T));
    飛行記録 = addItem(tools, QStringLiteral("飛行記録"), QStringLiteral("飛行記録"), QKeySequence(Qt::CTRL | Qt::Key_L));
    QMenu *help = addMenu(QStringLiteral("ヘルプ"), QStringLiteral("ヘルプ(&H)"));
    目次 = addItem(help, QStringLiteral("目次"), QStringLiteral("目次"), QKeySequence(Qt::Key_F1));
    // No shortcut key. Only the &A mnemonic in the menu reaches it.
    バージョン情報 = addItem(help, QStringLiteral("バージョン情報"), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), QKeySequence());
}

void Main::Connect()
{
    connect(Check1, &QCheckBox::clicked, this, &Main::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &Main::Check2_Click);
    // Each lambda captures its own button index for Option1_Click.
    for (int i = 0; i < 3; ++i)
        connect(Option1[std::size_t(i)], &QAbstractButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Combo2, &EngineChoice::Confirmed, this, &Main::Combo2_Confirmed);
    connect(Simulate, &QAbstractButton::clicked, this, &Main::Simulate_Click);
    connect(新規, &QAction::triggered, this, &Main::新規_Click);
    connect(開く, &QAction::triggered, this, &Main::開く_Click);
    connect(前回終了時の設計を開く, &QMenu::aboutToShow, this, &Main::FillKeptMenu);
    m_keepTimer = new QTimer(this);
    m_keepTimer->setInterval(KeepIntervalMs);
    connect(m_keepTimer, &QTimer::timeout, this, [this] {
        if (m_changedSinceKept)
            KeepDesign();
    });
    m_keepTimer->start();
    // Any reported change marks the design for the next timer tick.
    connect(this, &Main::DesignChanged, this, [this] { m_changedSinceKept = true; });
    connect(保存, &QAction::triggered, this, &Main::保存_Click);
    connect(終了, &QAction::triggered, this, &Main::終了_Click);
    connect(到達高度の概算, &QAction::triggered, this, &Main::到達高度の概算_Click);
    connect(到達高度の測定, &QAction::triggered, this, &Main::到達高度の測定_Click);
    connect(目次, &QAction::triggered, this, &Main::目次_Click);
    connect(バージョン情報, &QAction::triggered, this, &Main::バージョン情報_Click);
    connect(エンジン選択ガイド, &QAction::triggered, this, &Main::エンジン選択ガイド_Click);
    connect(設計図, &QAction::triggered, this, &Main::設計図_Click);
    connect(飛行計画, &QAction::triggered, this, &Main::飛行計画_Click);
    connect(飛行記録, &QAction::triggered, this, &Main::飛行記録_Click);

    // Design changes, connected after the handlers so that a click reports the state its handler
    // leaves (ticking one method box clears the other; a tip button clears the other two).
    for (const auto &[field, control] : m_fieldControls) {
        // textChanged also fires on setText from code, so filling the fields from code counts as a
        // change unless a ChangeBatch holds it back.
        if (auto *box = qobject_cast<QLineEdit *>(control))
            connect(box, &QLineEdit::textChanged, this, &Main::NoteDesignChange);
        else
            connect(static_cast<QComboBox *>(control), &QComboBox::editTextChanged, this, &Main::NoteDesignChange);
    }
    // clicked fires only for user clicks, not for setChecked, so the handlers' unticking of the
    // other buttons raises no extra change.
    std::vector<QAbstractButton *> clicked{Check1, Check2};
    clicked.insert(clicked.end(), Option1.begin(), Option1.end());
    for (QAbstractButton *button : clicked)
        connect(button, &QAbstractButton::clicked, this, &Main::NoteDesignChange);
}

// The outermost batch sends one DesignChanged when it ends, and only if a change arrived
// meanwhile. Example: two nested batches with three edits give one signal, after the outer one
// ends.
Main::ChangeBatch::~ChangeBatch()
{
    if (--m_window.m_changeDepth == 0 && m_window.m_changePending) {
        m_window.m_changePending = false;
        emit m_window.DesignChanged();
    }
}

void Main::NoteDesignChange()
{
    // Inside a batch the change is only noted, and the batch's destructor sends it.
    if (m_changeDepth > 0) {
        m_changePending = true;
        return;
    }
    emit DesignChanged();
}

void Main::Form_Load(FileAssociation &association)
{
    TextDate->setText(TodaysDate());
    TextDate->setCursorPosition(0);
    // Registered with the path of the running program, so the user's desktop entry starts this
    // executable.
    association.Register(QCoreApplication::applicationFilePath());

    // Twips per pixel of the screen the window is on at this moment.
    const TwipsPerPixel display = ScreenTwipsPerPixel(screen());
    PlaceControls(this, MainWindowGeometry(), display);
    // The client keeps its design pixels on every display; the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // A zero-size rectangle: only its top-left corner, converted to pixels, is used.
    const QRect client = TwipsToPixels(ClientLeftTwips, ClientTopTwips, 0, 0, display);
    setGeometry(QRect(client.topLeft(), size()));
}

RocketDesign Main::Design() const
{
    // The source lives only for this call, which keeps its references valid.
    return ReadDesign(ControlsSource(m_fieldControls, Option1, Check1, Check2));
}

EngineFigureTexts Main::EngineFigures() const
{
    return Combo2->Figures();
}

void Main::paintEvent(QPaintEvent *event)
{
    // The covers' geometry is subtracted from the area to be painted. Because of
    // WA_OpaquePaintEvent, Qt clears nothing, so whatever is left must be filled here.
    QRegion uncovered = event->region();
    for (const QWidget *cover : std::initializer_list<const QWidget *>{menuBar(), m_canvas}) {
        if (cover->isVisible())
            uncovered -= cover->geometry();
    }
    if (uncovered.isEmpty())
        return;
    QPainter painter(this);
    for (const QRect &area : uncovered)
        painter.fillRect(area, palette().window());
}

void Main::closeEvent(QCloseEvent *event)
{
    // Closing the designer ends the program: every other window goes with it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Every other top-level window closes, including hidden ones.
        if (window != this && window->isWindow())
            window->close();
    }
    KeepDesign(); // ending the program asks nothing, so the design stays in the state folder
    event->accept();
}

void Main::Check1_Click()
{
    Check2->setChecked(false); // setChecked does not emit clicked, so Check2_Click does not run
}

void Main::Check2_Click()
{
    // setChecked emits no clicked, so Check1_Click does not run.
    Check1->setChecked(false);
}

void Main::Option1_Click(int index)
{
    // The tip buttons are made exclusive by hand: only the clicked index stays checked.
    for (int i = 0; i < 3; ++i)
        Option1[std::size_t(i)]->setChecked(i == index);
}

void Main::Combo2_Confirmed(bool figuresChanged)
{
    // Only changed figures count as a design change. EngineConfirmed is sent after every confirm.
    if (figuresChanged)
        NoteDesignChange();
    emit EngineConfirmed();
}

QString TodaysDate()
{
    // Today's date in the system locale's short format.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

void Main::Simulate_Click()
{
    // The Simulator is made once and owned by this window. The launch state it leaves when closing
    // is copied back to m_launch.
    if (!m_simulator) {
        m_simulator = new Simulator(m_launch, this);
        connect(m_simulator, &Simulator::RecordRequested, this, &Main::RecordShownFlight);
        connect(m_simulator, &Simulator::Closing, this, [this](const LaunchState &left) { m_launch = left; });
    }
    // Hidden before the run, so a failed run leaves no stale display showing.
    m_simulator->hide();

    const RocketDesign design = Design();
    const auto run = RunAnalysis(design, EngineFigures());
    if (!run) {
        const RunFailure &failure = run.error();
        // A missing method choice shows its own message only, with no reason and no focus move.
        if (failure.Kind() == Failure::MethodNotChosen) {
            ShowErrorMessage(this, QString::fromUtf8(MethodNotChosenMessage.data(), qsizetype(MethodNotChosenMessage.size())));
            return;
        }
        ShowErrorMessage(this, QString::fromUtf8(InputErrorMessage.data(), qsizetype(InputErrorMessage.size())),
                         QString::fromStdString(FailureReason(failure, design)));
        // Other failures show the input message with the reason, then focus the blamed field.
        FocusBlamedField(failure);
        return;
    }
    // Published before the display is shown: it starts its sequence when it finds a new run number.
    m_published = run.value().Result;
    // The design and its engine figures are kept together with the published result.
    m_publishedDesign = {design, EngineFigures()};
    // Pre-increment, so the first published run is number 1 and each later run gets a new number.
    m_simulator->Publish(m_published, ++m_runNumber);
    m_simulator->show();
    m_simulator->raise();
    m_simulator->activateWindow();
}

// After a failed run the keyboard goes to the field the reason names, its text selected so that
// typing replaces it; a missing motor sends it to the engine drop-down.
void Main::FocusBlamedField(const RunFailure &failure)
{
    std::optional<DesignField> field = failure.Field;
    // A missing motor always points to the engine drop-down, whatever field the failure names.
    if (failure.Cause == FailureCause::NoEngine)
        field = DesignField::EngineType;
    if (!field)
        return;
    // at() expects a control for the field. Each field in the table has one.
    FocusBlamed(m_fieldControls.at(*field));
}

// Every window of the program closes with the main window (closeEvent), shown or hidden, and
// the event loop ends with the last one. Nothing is asked; closeEvent keeps the design in the
// state folder.
void Main::終了_Click()
{
    // close() runs closeEvent, which closes the other windows and keeps the design.
    close();
}

void Main::目次_Click()
{
    // The help contents come from DefaultHelpContents, taken in the constructor.
    ShowHelpContents(this, m_help);
}

void Main::バージョン情報_Click()
{
    // Only emits AboutRequested: the about box is shown by whatever code connects to that signal.
    emit AboutRequested();
}

} // namespace altivane
