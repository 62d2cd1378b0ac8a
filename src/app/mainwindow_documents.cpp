// The ファイル menu of the main window: new design, open and save a design file.

#include "app/filedialog.h"
#include "app/mainwindow.h"
#include "widgets/errormessage.h"
#include "widgets/picturewidgets.h"
#include "io/designfileio.h"
#include "io/lastdesign.h"
#include "io/planstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace altivane {

namespace {
constexpr qsizetype KeptMenuNameLength = 40; // characters of a rocket name shown in the kept list
}


void Main::新規_Click()
{
    QMessageBox question(QMessageBox::Question, QStringLiteral("問い合わせメッセージ"),
                         QStringLiteral("入力されている数字がクリアされますよろしいですか？"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::Yes);
    if (question.exec() != QMessageBox::Yes)
        return;
    // The engine display fields keep the last confirmed motor, and the dialog its last file name.
    RocketDesign cleared;
    cleared.DesignDate = TodaysDate().toStdString();
    cleared.ComponentMass.fill("0");
    cleared.ComponentCg.fill("0");
    m_designPath.clear();
    KeepDesign(); // the design being cleared stays among the kept ones
    ApplyDesign(cleared);
    BeginDocument(QStringLiteral("新規"));
}

void Main::開く_Click()
{
    const std::optional<QString> path = m_dialog.AskOpenPath(QStringLiteral("ファイルを開く"), m_lastPath);
    if (!path)
        return;
    OpenDesignFile(*path);
}

void Main::OpenDesignFile(const QString &path)
{
    m_lastPath = path;
    const auto loaded = LoadDesignFile(path);
    if (!loaded) {
        ShowErrorMessage(this, DesignFileMessage(loaded.error()));
        return;
    }
    KeepDesign(); // the design being replaced stays among the kept ones
    {
        const ChangeBatch batch(*this); // the fields and the confirmed motor change as one
        m_designPath = path;
        ApplyDesign(loaded->Design);
        Command1->click();
    }
    BeginDocument(path); // just opened: its file holds it, nothing to keep until it changes
    // Told once the design stands, so that the user sees what the note is about.
    if (!loaded->Warnings.isEmpty())
        ShowWarningMessage(this, QStringLiteral("ファイルは開きましたが、次の点に注意して下さい。"), loaded->Warnings.join(u'\n'));
}

void Main::FillKeptMenu()
{
    前回終了時の設計を開く->clear();
    const KeptListing listing = ListKeptDesigns(KeptDesignsFolder());
    for (const KeptDesign &kept : listing.Designs) {
        const QString name = kept.Name.isEmpty() ? QStringLiteral("（名前なし）") : kept.Name.left(KeptMenuNameLength);
        QAction *item = 前回終了時の設計を開く->addAction(
            QStringLiteral("%1　%2").arg(name, kept.Time.toString(QStringLiteral("yyyy/MM/dd HH:mm"))));
        item->setToolTip(kept.Origin);
        item->setStatusTip(kept.Origin);
        const QString file = kept.File;
        connect(item, &QAction::triggered, this, [this, file] { 前回終了時の設計を開く_Click(file); });
    }
    if (listing.Designs.empty())
        前回終了時の設計を開く->addAction(QStringLiteral("残された設計はありません"))->setEnabled(false);
    // A damaged kept file is moved aside at this listing, so it is told here once.
    for (const KeptFailure &problem : listing.Problems)
        前回終了時の設計を開く->addAction(KeptFailureReason(problem))->setEnabled(false);
}

// Restores a kept design the way Open does: all or nothing, then the engine confirm.
void Main::前回終了時の設計を開く_Click(const QString &keptFile)
{
    const auto kept = ReadKeptDesign(keptFile);
    if (!kept) {
        ShowErrorMessage(this, QStringLiteral("残された設計を開けませんでした。"), KeptFailureReason(kept.error()));
        return;
    }
    KeepDesign();
    {
        const ChangeBatch batch(*this);
        ApplyDesign(kept.value());
        Command1->click();
    }
    BeginDocument(QStringLiteral("残された設計"));
}

void Main::保存_Click()
{
    const std::optional<QString> path = m_dialog.AskSavePath(QStringLiteral("ファイルを保存"), m_lastPath);
    if (!path)
        return;
    m_lastPath = *path;
    if (const auto saved = SaveDesignFile(*path, Design()); !saved) {
        ShowErrorMessage(this, DesignFileMessage(saved.error()));
        return;
    }
    // The flight plan typed for the design follows it to its file.
    const QString before = PlanKey(m_designPath, Design().RocketName);
    m_designPath = *path;
    CarryPlan(PlanStorePath(), before, PlanKey(m_designPath, Design().RocketName));
    m_origin = *path;
    KeepDesign();
}

void Main::KeepDesign()
{
    if (!m_changedSinceKept)
        return;
    const auto kept = KeepDesignInFolder(KeptDesignsFolder(), m_keptId, Design(), m_origin, QDateTime::currentDateTime());
    if (kept) {
        m_changedSinceKept = false;
        m_keepFailureTold = false;
        return;
    }
    // Told once, saying where; the next tries go on quietly until one succeeds.
    if (!m_keepFailureTold) {
        m_keepFailureTold = true;
        ShowWarningMessage(this, QStringLiteral("入力中の設計を状態フォルダーに残せません。必要なら「保存」で設計ファイルに保存して下さい。"),
                           KeptFailureReason(kept.error()));
    }
}

void Main::BeginDocument(const QString &origin)
{
    m_keptId = NewKeptDesignId();
    m_origin = origin;
    m_changedSinceKept = false;
}

void Main::ApplyDesign(const RocketDesign &design)
{
    const ChangeBatch batch(*this);
    for (const auto &[field, control] : m_fieldControls) {
        const QString text = QString::fromStdString(design.Text(field));
        if (auto *box = qobject_cast<QLineEdit *>(control)) {
            box->setText(text);
            box->setCursorPosition(0); // a long text shows its beginning, as typed text does
        } else
            static_cast<QComboBox *>(control)->setEditText(text);
    }
    for (int i = 0; i < 3; ++i)
        Option1[std::size_t(i)]->setChecked(design.NoseShape == TipShape(i));
    // A design never has both ticked: reading a file already keeps only method 2 then.
    Check1->setChecked(design.Method1Ticked);
    Check2->setChecked(design.Method2Ticked);
}

} // namespace altivane
