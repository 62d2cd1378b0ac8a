/*
 * Splits a 41-item design line, converts the items to the units Inputs holds, and computes mass,
 * balance, pressure centre, drag and altitude. It then rounds the figures for display and writes
 * them as one JSON line. Data passes from SplitLine to Read, with ReadMotor supplying the motor,
 * then to Compute, Publish and AppendJson; ApogeeTimeShown reads Compute's figures too. Items are
 * string_views into the caller's line, so that line must outlive Items and Inputs. The only state
 * kept between calls is the static advice table.
 */
#pragma once

// The floor the benchmarks measure the program against: the same parsing, arithmetic and result
// texts written as plainly as C++ allows, with no checks, no blame and no library of ours. It
// follows the run's formulas and single-precision steps, so its altitude is the program's; the
// benchmarks print both to show they did the same work.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace reference {

constexpr int ItemCount = 41;
using Items = std::array<std::string_view, ItemCount>; // the quoted items of a design line

// The items of a design line: each between a pair of quotes, separated by commas.
inline bool SplitLine(std::string_view line, Items &items)
{
    // Each search starts after the previous closing quote. If fewer than 41 quote pairs exist, the
    // function returns false and leaves items partly filled. For `"a","b"`, item 0 is a (quotes at
    // 0 and 2); the next search starts at 3.
    std::size_t pos = 0;
    for (int i = 0; i < ItemCount; ++i) {
        const std::size_t open = line.find('"', pos);
        // A missing opening quote leaves close at npos, so one test covers both quotes.
        const std::size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos)
            return false;
        items[std::size_t(i)] = line.substr(open + 1, close - open - 1);
        pos = close + 1;
    }
    return true;
}

template <typename T>
T Number(std::string_view text)
{
    // Leading spaces are skipped because from_chars rejects them. A failed parse leaves the zero
    // from T{}, and trailing text is ignored, so "12abc" reads as 12 and "" reads as 0.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// What the run reads, in its units: cm and kg, the lug and the table as typed.
struct Inputs {
    std::string_view Name, Designer;
    bool Table = false;
    float BaseMass = 0, Cg = 0;
    std::array<float, 8> Masses{}, Positions{};
    int Tip = 0; // 0 conical, 1 ogive, 2 rounded
    float NoseLength = 0, BodyLength = 0, BodyDiameter = 0, LugLength = 0, LugOuter = 0, LugInner = 0;
    float FinPosition = 0, MidChord = 0, RootChord = 0, TipChord = 0, Sweep = 0, Span = 0, Thickness = 0;
    int FinCount = 0;
};

inline Inputs Read(const Items &item)
{
    // The lambdas take one-based item numbers. cm parses as double, divides by ten, then narrows
    // to float: "123" becomes 12.3f.
    const auto cm = [&](int n) { return float(Number<double>(item[std::size_t(n - 1)]) * 0.1); };
    const auto single = [&](int n) { return Number<float>(item[std::size_t(n - 1)]); };
    Inputs in;
    in.Name = item[0];
    in.Designer = item[1];
    in.NoseLength = cm(4);
    in.BodyLength = cm(5);
    in.BodyDiameter = cm(6);
    in.LugLength = single(7);
    in.LugOuter = single(8);
    in.LugInner = single(9);
    in.FinPosition = cm(10);
    in.MidChord = cm(11);
    in.RootChord = cm(12);
    in.TipChord = cm(13);
    in.Sweep = cm(14);
    in.Span = cm(15);
    in.Thickness = cm(16);
    in.Cg = cm(17);
    // item[17] is item 18, scaled by 0.001.
    in.BaseMass = float(Number<double>(item[17]) * 0.001);
    // Only the exact text "1" turns the table on.
    in.Table = item[40] == "1";
    if (in.Table) {
        for (std::size_t i = 0; i < 8; ++i) {
            // Masses come from items 19–26 and positions from items 27–34.
            in.Masses[i] = single(19 + int(i));
            in.Positions[i] = single(27 + int(i));
        }
    }
    // Item 36 wins over item 37 when both read "True".
    in.Tip = item[35] == "True" ? 1 : item[36] == "True" ? 2 : 0;
    // The fin count is rounded to the nearest whole number.
    in.FinCount = int(std::nearbyint(Number<double>(item[37])));
    return in;
}

struct Motor {
    float EngineMass = 0, PropellantMass = 0, TotalImpulse = 0, ThrustDuration = 0; // kg, N·s, s
    int Delay = 0;
};

inline Motor ReadMotor(std::string_view mass, std::string_view propellant, std::string_view impulse,
                       std::string_view duration, std::string_view delay)
{
    return {float(Number<double>(mass) * 0.001), float(Number<double>(propellant) * 0.001), Number<float>(impulse),
            Number<float>(duration), Number<int>(delay)};
}

struct Figures {
    float Mass = 0, Cg = 0, Cp = 0, Stability = 0, Length = 0, Diameter = 0, Cd = 0, AverageMass = 0;
    float BurnoutSpeed = 0, CoastP = 0;
    std::int32_t Altitude = 0;
};

inline Figures Compute(const Inputs &in, const Motor &motor)
{
    Figures f;
    f.Mass = in.BaseMass;
    f.Cg = in.Cg;
    if (in.Table) {
        // Sums are kept in double. With masses 10 and 30 at positions 100 and 200: m=40,
        // moment=7000, Mass=0.04, Cg=7000/40*0.1=17.5. The divisor goes back through the float
        // Mass.
        double m = 0, moment = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            m += in.Masses[i];
            moment += double(in.Masses[i]) * in.Positions[i];
        }
        f.Mass = float(m * 0.001);
        f.Cg = float(moment / (f.Mass * 1000.0) * 0.1);
    }
    const double d = in.BodyDiameter, s = in.Span, a = in.RootChord, b = in.TipChord, l = in.MidChord;
    const double n = in.FinCount;
    // The nose factor is picked by Tip: 0, 1, or anything else.
    const float noseFactor = in.Tip == 0 ? 0.667f : in.Tip == 1 ? 0.466f : 0.5f;
    // Six fins use a quarter diameter; every other count uses half.
    const float interference = float(1 + (in.FinCount == 6 ? d / 4 : d / 2) / (d / 2 + s));
    const double spanRatio = s / d;
    const float finForce = float(4 * n * spanRatio * spanRatio / (1 + std::sqrt(1 + 2 * l / (a + b))) * interference);
    const float finCp = float(in.FinPosition + in.Sweep * (a + 2 * b) / (3 * (a + b)) + ((a + b) - a * b / (a + b)) / 6);
    f.Cp = float((2 * noseFactor * in.NoseLength + double(finForce) * finCp) / (2 + finForce));
    f.Stability = float((double(f.Cp) - f.Cg) / d);
    const float finEnd = float(double(in.FinPosition) + in.Sweep + in.TipChord);
    const float bodyEnd = float(double(in.NoseLength) + in.BodyLength);
    // Length is the larger of the fin trailing edge and the body end.
    f.Length = finEnd >= bodyEnd ? finEnd : bodyEnd;

    // re is rounded to a whole number before it chooses between the two friction formulas at
    // 500000.
    const double re = std::nearbyint(f.Length * 30 * 0.01 / (1e-5 * 1.4607));
    const float cf = re <= 500000 ? float(1.328 / std::sqrt(re))
                                  : float(0.455 / std::pow(std::log(re) / std::log(10), 2.58) - 1700 / re);
    const double fineness = f.Length / d;
    const float bodyFriction = float((1 + 1.5 / std::pow(fineness, 1.5)) * (cf * 1.02) * (4 * in.BodyLength / d));
    const float bodyLength = float(4 * in.BodyLength / d * 0.000545);
    // Each length is scaled by 0.01 and narrowed to float before widening again, keeping the
    // single-precision steps.
    const double lm = float(l * 0.01), sm = float(s * 0.01), am = float(a * 0.01), bm = float(b * 0.01);
    const double tm = float(in.Thickness * 0.01);
    f.Diameter = float(d * 0.01);
    const double dm = f.Diameter;
    // Pi is taken as 3.14 throughout, here and in the lug and drag area.
    const double area = 3.14 * ((dm * 0.5) * (dm * 0.5));
    const float finArea = float(n * sm * lm / area * (tm / am * 0.5));
    const float finTip = float(tm / am * 0.5 * am / area * bm * n);
    const double xl = in.LugLength, dlo = in.LugOuter, dli = in.LugInner;
    const float lug = float((1.2 * 3.14 * ((dlo * 0.5) * (dlo * 0.5)) + 0.0045 * 3.14 * (dli + dlo)) / (dlo * 0.5 * 2 * 3.14 * xl));
    f.Cd = float(double(finArea) + bodyFriction + finTip + lug + bodyLength);

    // The average mass counts half the propellant; the burnout mass below counts none.
    f.AverageMass = float((double(f.Mass) + motor.EngineMass) - motor.PropellantMass / 2.0);
    const float burnoutMass = float(double(f.Mass) + motor.EngineMass - motor.PropellantMass);
    const float thrust = float(double(motor.TotalImpulse) / motor.ThrustDuration / 9.8);
    const float k = float(3.14 * ((dm * 0.5) * (dm * 0.5)) * f.Cd);
    const float p = float(f.AverageMass / double(k));
    const float q = float(thrust / double(f.AverageMass) - 1);
    const double rootQ = std::sqrt(double(q)), rootP = std::sqrt(double(p));
    const float x = float(rootQ / rootP * motor.ThrustDuration * 2.425);
    // One pair of exponentials gives both cosh, for boost height, and tanh, for burnout speed.
    const double ePlus = std::exp(double(x)), eMinus = std::exp(-double(x));
    const float cosh = float((ePlus + eMinus) / 2);
    const float boostHeight = float(double(p) * 1.67 * std::log(double(cosh)));
    const float tanh = float((ePlus - eMinus) / (eMinus + ePlus));
    f.BurnoutSpeed = float(rootQ * (rootP * 4.041) * tanh);
    f.CoastP = float(burnoutMass / double(k));
    const double v = f.BurnoutSpeed;
    const float coastHeight = float(double(f.CoastP) * 0.833 * std::log(v * v * 0.0613 / f.CoastP + 1));
    // Coast and boost heights are added in double, then rounded to the nearest integer.
    f.Altitude = std::int32_t(std::nearbyint(double(coastHeight) + boostHeight));
    return f;
}

// A figure rounded to one decimal for display, halves away from zero.
inline float Tenths(float value)
{
    // std::round takes halves away from zero: 1.26 gives 12.6, then 13, then 1.3; -0.25 gives
    // -2.5, then -3, then -0.3.
    return float(std::round(double(value) * 10) / 10);
}

// The advice: three length sentences by four stability sentences, referenced, not copied.
inline std::string_view AdviceOf(float lengthRatio, float stability)
{
    // Texts as long as the program's (UTF-8, about two hundred bytes each).
    static const std::string texts[12] = {
        std::string(186, 'a'), std::string(189, 'b'), std::string(168, 'c'), std::string(201, 'd'),
        std::string(177, 'e'), std::string(180, 'f'), std::string(159, 'g'), std::string(192, 'h'),
        std::string(186, 'i'), std::string(189, 'j'), std::string(168, 'k'), std::string(201, 'l')};
    // For a ratio of 20 and stability 1.0, length is 1 and band is 2, so the advice is texts[6].
    const int length = lengthRatio <= 10 ? 0 : lengthRatio < 30 ? 1 : 2;
    const int band = stability < 0 ? 0 : stability < 0.5f ? 1 : stability < 1.5f ? 2 : 3;
    return texts[length * 4 + band];
}

// The result as the run publishes it: the names copied, the figures rounded, the advice chosen.
struct Result {
    std::string Name, Designer, Engine;
    float Length = 0, Diameter = 0, AverageMass = 0, Cg = 0, Cp = 0, Stability = 0, Cd = 0, BurnoutSpeed = 0;
    std::int32_t Altitude = 0;
    std::string Advice;
};

inline Result Publish(const Inputs &in, std::string_view engine, const Figures &f)
{
    Result r;
    r.Name = in.Name;
    r.Designer = in.Designer;
    r.Engine = engine;
    // Length (cm×10) and Diameter (m×1000) come out in the same unit and are not rounded, unlike
    // the figures below.
    r.Length = f.Length * 10;
    r.Diameter = f.Diameter * 1000;
    r.AverageMass = Tenths(f.AverageMass * 1000);
    r.Cg = Tenths(f.Cg * 10);
    r.Cp = Tenths(f.Cp * 10);
    r.Stability = Tenths(f.Stability);
    r.Cd = Tenths(f.Cd);
    r.BurnoutSpeed = Tenths(f.BurnoutSpeed);
    r.Altitude = f.Altitude;
    // The ratio uses the published length and diameter, but the band uses the unrounded stability.
    r.Advice = AdviceOf(r.Length / r.Diameter, f.Stability);
    return r;
}

// Time from burnout to the top [s] and its one-decimal figure, as the motor guide adds them.
inline float ApogeeTimeShown(const Figures &f)
{
    // The time is sqrt(CoastP/(0.6·9.8))·atan(BurnoutSpeed·sqrt(0.6/(9.8·CoastP))), rounded only
    // for display.
    const double t = std::sqrt(f.CoastP / (0.6 * 9.8)) * std::atan(f.BurnoutSpeed * std::sqrt(0.6 / (9.8 * f.CoastP)));
    return Tenths(float(t));
}

// A JSON line of the result, the figures as their shortest text, into out.
inline void AppendJson(std::string &out, std::string_view file, const Result &r)
{
    const auto text = [&out](std::string_view key, std::string_view value) {
        out += '"';
        out += key;
        out += "\":\"";
        for (const char c : value) {
            // Only quotes and backslashes are escaped; other bytes, including UTF-8, pass through
            // as they are.
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        out += "\",";
    };
    const auto number = [&out](std::string_view key, auto value) {
        char buffer[32];
        // to_chars without a format gives the shortest text that reads back to the same float, or
        // plain digits for the int altitude.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        out += '"';
        out += key;
        out += "\":";
        out.append(buffer, end);
        out += ',';
    };
    out += '{';
    text("file", file);
    out += "\"ok\":true,\"result\":{";
    text("RocketName", r.Name);
    text("DesignerName", r.Designer);
    text("EngineType", r.Engine);
    number("TotalLength", r.Length);
    number("BodyDiameter", r.Diameter);
    number("AverageMass", r.AverageMass);
    number("CgPosition", r.Cg);
    number("CpPosition", r.Cp);
    number("StabilityRatio", r.Stability);
    number("DragCoefficient", r.Cd);
    number("Altitude", r.Altitude);
    number("BurnoutSpeed", r.BurnoutSpeed);
    text("Advice", r.Advice);
    // Every field ends with a comma, so the last one is swapped for the inner closing brace before
    // the outer object and newline are added.
    out.back() = '}';
    out += "}\n";
}

} // namespace reference
