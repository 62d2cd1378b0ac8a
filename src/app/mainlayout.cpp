/*
 * Describes every control of the main window as one table, built once. Each row holds the
 * control's layout name, its kind, its design field, its index within its kind, its Tab position
 * and its screen-reader caption. The main window creates its widgets by walking the rows in order.
 * It binds fields, orders Tab and hands out captions from these rows alone. The sixteen method-2
 * rows are generated from the component name arrays, so each component's mass and
 * centre-of-gravity boxes follow the component order.
 */
#include "app/mainlayout.h"

#include <array>
#include <vector>

namespace altivane {

namespace {

// Ordered as the component indices that ComponentMassField and ComponentCgField take. The names
// appear only inside the captions.
const char *const ComponentNames[ComponentCount] = {
    "ノーズコーン", "ペイロードベイ", "ボディーチューブ", "尾翼", "エンジン", "エンジンマウント", "ペイロード", "その他",
};

// The mass boxes' layout names, at the same indices as ComponentNames. The centre-of-gravity boxes
// below follow the same order.
const char *const MassBoxNames[ComponentCount] = {"Text16", "Text17", "Text18", "Text19", "Text20", "Text21", "Text22", "Text23"};
const char *const CgBoxNames[ComponentCount] = {"Text24", "Text25", "Text26", "Text27", "Text28", "Text29", "Text30", "Text31"};

std::vector<MainControl> BuildControls()
{
    using K = ControlKind;
    using F = DesignField;
    // Tab positions need not be contiguous or in row order: the main window sorts them. The named
    // fields take 0 to 17, the component boxes 18 to 33, the tip buttons 34 to 36, then the
    // drop-downs, the confirm button, Simulate and the method boxes up to 47. The engine fields
    // take -1 and get no Tab stop. The engine fields' Index picks the figure slot, so Label3 to
    // Label5 fill slots 2 to 4 and Label1 and Label2 fill slots 0 and 1.
    std::vector<MainControl> controls = {
        {"TextRN", K::NameBox, F::RocketName, 0, 0, QStringLiteral("名称")},
        {"TextDN", K::NameBox, F::DesignerName, 0, 1, QStringLiteral("設計者")},
        {"TextDate", K::DateBox, F::DesignDate, 0, 2, QStringLiteral("年月日")},
        {"Text1", K::TextBox, F::NoseLength, 0, 3, QStringLiteral("ノーズコーン 長さ (Xn) [mm]")},
        {"Option1(0)", K::TipButton, std::nullopt, 0, 34, QStringLiteral("ノーズコーン 先端の形状 円すい")},
        {"Option1(1)", K::TipButton, std::nullopt, 1, 35, QStringLiteral("ノーズコーン 先端の形状 オジャイブ")},
        {"Option1(2)", K::TipButton, std::nullopt, 2, 36, QStringLiteral("ノーズコーン 先端の形状 丸形")},
        {"Text2", K::TextBox, F::BodyLength, 0, 4, QStringLiteral("ボディーチューブ 長さ (Xb) [mm]")},
        {"Text3", K::TextBox, F::BodyDiameter, 0, 5, QStringLiteral("ボディーチューブ 直径 (db) [mm]")},
        {"Text4", K::TextBox, F::LugLength, 0, 6, QStringLiteral("ランチラグ 長さ (Xl) [mm]")},
        {"Text5", K::TextBox, F::LugOuterDiameter, 0, 7, QStringLiteral("ランチラグ 外径 (dlo) [mm]")},
        {"Text6", K::TextBox, F::LugInnerDiameter, 0, 8, QStringLiteral("ランチラグ 内径 (dli) [mm]")},
        {"Combo1", K::DropDown, F::FinCount, 0, 37, QStringLiteral("尾翼 フィンの枚数 [枚]")},
        {"Text7", K::TextBox, F::FinPosition, 0, 9, QStringLiteral("尾翼 取付位置 (Xf) [mm]")},
        {"Text8", K::TextBox, F::FinMidChord, 0, 10, QStringLiteral("尾翼 平均翼弦 (ℓ) [mm]")},
        {"Text9", K::TextBox, F::FinRootChord, 0, 11, QStringLiteral("尾翼 a [mm]")},
        {"Text10", K::TextBox, F::FinTipChord, 0, 12, QStringLiteral("尾翼 b [mm]")},
        {"Text11", K::TextBox, F::FinSweep, 0, 13, QStringLiteral("尾翼 m [mm]")},
        {"Text12", K::TextBox, F::FinSpan, 0, 14, QStringLiteral("尾翼 s [mm]")},
        {"Text13", K::TextBox, F::FinThickness, 0, 15, QStringLiteral("尾翼 厚さ [mm]")},
        {"Combo2", K::EngineChoice, F::EngineType, 0, 38, QStringLiteral("エンジン 種類")},
        {"Command1", K::ConfirmButton, std::nullopt, 0, 40, QStringLiteral("決定")},
        {"Label3", K::EngineField, std::nullopt, 2, -1, QStringLiteral("ﾄｰﾀﾙｲﾝﾊﾟﾙｽ [N·sec]")},
        {"Label4", K::EngineField, std::nullopt, 3, -1, QStringLiteral("ｽﾗｽﾄﾃﾞｨﾚｰｼｮﾝ [sec]")},
        {"Label5", K::EngineField, std::nullopt, 4, -1, QStringLiteral("ﾀｲﾑﾃﾞｨﾚｲ [sec]")},
        {"Label1", K::EngineField, std::nullopt, 0, -1, QStringLiteral("火薬重量 [g]")},
        {"Label2", K::EngineField, std::nullopt, 1, -1, QStringLiteral("推進薬量 [g]")},
        {"Check1", K::MethodBox, std::nullopt, 1, 46, QStringLiteral("方法－1 (吊り下げて測った重心と重量)")},
        {"Text14", K::TextBox, F::HangCgDistance, 0, 16, QStringLiteral("方法－1 重心距離 (XG) [mm]")},
        {"Text15", K::TextBox, F::MassWithoutEngine, 0, 17, QStringLiteral("方法－1 重量(ｴﾝｼﾞﾝ含まず) [g]")},
        {"Check2", K::MethodBox, std::nullopt, 2, 47, QStringLiteral("方法－2 (部品ごとの重量と重心位置)")},
    };
    for (int i = 0; i < ComponentCount; ++i) {
        // With eight components, mass box i takes Tab 18 + i, so Tab 18 to 25.
        controls.push_back({MassBoxNames[i], K::TextBox, ComponentMassField(i), 0, 18 + i,
                            QStringLiteral("方法－2 %1 重量 [g]").arg(QString::fromUtf8(ComponentNames[i]))});
    }
    for (int i = 0; i < ComponentCount; ++i) {
        // The centre-of-gravity boxes continue right after the mass boxes, at Tab 26 to 33.
        controls.push_back({CgBoxNames[i], K::TextBox, ComponentCgField(i), 0, 26 + i,
                            QStringLiteral("方法－2 %1 重心位置 [mm]").arg(QString::fromUtf8(ComponentNames[i]))});
    }
    // Pushed after the generated rows, so Simulate is the last control created.
    controls.push_back({"Simulate", K::SimulateButton, std::nullopt, 0, 42,
                        QStringLiteral("シミュレーション スタート")});
    return controls;
}

} // namespace

std::span<const MainControl> MainControls()
{
    // Built on the first call and kept for the rest of the program. C++ guarantees that this
    // initialisation runs once, so the returned span stays valid.
    static const std::vector<MainControl> controls = BuildControls();
    return controls;
}

} // namespace altivane
