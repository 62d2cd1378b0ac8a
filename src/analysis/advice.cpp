/*
 * Picks the advice text shown with a result. The length-to-diameter ratio selects one of three
 * sentences and the stability ratio one of four bands. Advice returns the matching pair from a
 * table of twelve joined texts that is built on first use. StabilityBandOf, LengthSentence and
 * Advice share the same thresholds, so the band's enum value lines up with the table's columns.
 */
#include "analysis/advice.h"

#include "analysis/checkedmath.h"

#include <array>
#include <string>
#include <string_view>

namespace altivane {

namespace {

constexpr float StubbyBelow = 10;  // up to this ratio the body is thick for its length
constexpr float SlenderFrom = 30;  // from this ratio the body is thin for its length
constexpr float OverlapFrom = 0;   // below this the rocket is unstable
constexpr float IdealFrom = 0.5f;
constexpr float NoseHeavyFrom = 1.5f;

std::string_view LengthSentence(float ratio)
{
    // The ends count as the outer cases: exactly 10 gives the first sentence and exactly 30 the
    // last. A body 600 mm long and 40 mm wide gives 15, the middle sentence.
    if (ratio <= StubbyBelow)
        return "　全長に対するボディー直径が大きいようです。";
    if (ratio < SlenderFrom)
        return "　全長とボディー直径の関係は良好です。";
    return "　全長に対するボディー直径が小さいようです。";
}

} // namespace

StabilityBand StabilityBandOf(float stabilityRatio)
{
    // Each band starts at its lower bound, so 0.5 is Ideal and 1.5 is NoseHeavy. A NaN fails every
    // comparison and falls through to NoseHeavy.
    if (stabilityRatio < OverlapFrom)
        return StabilityBand::Negative;
    if (stabilityRatio < IdealFrom)
        return StabilityBand::Overlapping;
    if (stabilityRatio < NoseHeavyFrom)
        return StabilityBand::Ideal;
    return StabilityBand::NoseHeavy;
}

std::string_view StabilityAdvice(StabilityBand band)
{
    switch (band) {
    case StabilityBand::Negative:
        return "安定性が負となっているため、宙返りをするような力が働いています。"
               "重心位置などをもう一度設定しなおしてください。";
    case StabilityBand::Overlapping:
        return "重心と圧力中心が重なっているため、発生した迎え角が元に戻りにくくなっています。";
    case StabilityBand::Ideal:
        return "重心と圧力中心が理想的な位置にあるので、良好な飛行が期待できます。";
    case StabilityBand::NoseHeavy:
        break;
    }
    return "重心が前過ぎるため、静安定は強いのですが、横風などによって姿勢や方向が変化しやすくなってしまいます。";
}

Computed<float> LengthRatio(float totalLengthMm, float bodyDiameterMm)
{
    CheckedMath math;
    const float ratio = math.Store(math.Div(totalLengthMm, bodyDiameterMm), Quantity::LengthRatio);
    return math.Finish(ratio);
}

std::string_view Advice(float lengthRatio, float stabilityRatio)
{
    // Three length sentences by four stability sentences, joined once.
    static const std::array<std::string, 12> texts = [] {
        // One ratio per length sentence, chosen so that LengthSentence picks each sentence in
        // turn: 10, 20 and 30.
        constexpr float lengthRatios[] = {StubbyBelow, (StubbyBelow + SlenderFrom) / 2, SlenderFrom};
        constexpr StabilityBand bands[] = {StabilityBand::Negative, StabilityBand::Overlapping, StabilityBand::Ideal,
                                           StabilityBand::NoseHeavy};
        std::array<std::string, 12> joined;
        for (std::size_t l = 0; l < 3; ++l) {
            for (std::size_t b = 0; b < 4; ++b)
                joined[l * 4 + b] = std::string(LengthSentence(lengthRatios[l])).append(StabilityAdvice(bands[b]));
        }
        return joined;
    }();
    // Uses the same cut-offs as LengthSentence. The index also relies on the enum order
    // Negative..NoseHeavy being 0..3; for example, ratio 15 with stability 1.0 gives 1*4+2 = 6.
    const std::size_t length = lengthRatio <= StubbyBelow ? 0 : lengthRatio < SlenderFrom ? 1 : 2;
    return texts[length * 4 + std::size_t(StabilityBandOf(stabilityRatio))];
}

} // namespace altivane
