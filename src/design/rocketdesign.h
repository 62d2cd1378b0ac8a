#pragma once

#include <array>
#include <optional>
#include <string>

namespace altivane {

// The tip shape of the nose cone, in the order of the three picture buttons.
enum class TipShape {
    Conical = 0,
    Ogive = 1,
    Rounded = 2,
};

inline constexpr int ComponentCount = 8; // nose cone, payload bay, body tube, fins, engine, engine mount, payload, other

// Every text field of a design, in the order of the design file. Lengths are typed in mm, masses in g.
enum class DesignField {
    RocketName,
    DesignerName,
    DesignDate,
    NoseLength,
    BodyLength,
    BodyDiameter,
    LugLength,
    LugOuterDiameter,
    LugInnerDiameter,
    FinPosition,
    FinMidChord,
    FinRootChord,
    FinTipChord,
    FinSweep,
    FinSpan,
    FinThickness,
    HangCgDistance,
    MassWithoutEngine,
    ComponentMass0,
    ComponentCg0 = ComponentMass0 + ComponentCount,
    FinCount = ComponentCg0 + ComponentCount,
    EngineType,
};
inline constexpr int DesignFieldCount = static_cast<int>(DesignField::EngineType) + 1;

constexpr DesignField ComponentMassField(int i) { return DesignField(int(DesignField::ComponentMass0) + i); }
constexpr DesignField ComponentCgField(int i) { return DesignField(int(DesignField::ComponentCg0) + i); }

// Whether the field is one of the method-2 component boxes (a mass or a centre of gravity).
constexpr bool IsComponentField(DesignField field)
{
    return int(field) >= int(DesignField::ComponentMass0) && int(field) < int(ComponentCgField(ComponentCount));
}

// Everything the user enters about one rocket, each field as the text its control holds.
struct RocketDesign {
    std::string RocketName;
    std::string DesignerName;
    std::string DesignDate;
    std::string NoseLength;
    std::string BodyLength;
    std::string BodyDiameter;
    std::string LugLength;
    std::string LugOuterDiameter;
    std::string LugInnerDiameter;
    std::string FinPosition;
    std::string FinMidChord;
    std::string FinRootChord;
    std::string FinTipChord;
    std::string FinSweep;
    std::string FinSpan;
    std::string FinThickness;
    std::string HangCgDistance;
    std::string MassWithoutEngine;
    std::array<std::string, ComponentCount> ComponentMass;
    std::array<std::string, ComponentCount> ComponentCg;
    std::string FinCount;
    std::string EngineType;
    std::optional<TipShape> NoseShape = TipShape::Conical;
    bool Method1Ticked = false;
    bool Method2Ticked = false;

    std::string &Text(DesignField field);
    const std::string &Text(DesignField field) const;

    bool operator==(const RocketDesign &) const = default;
};

// The five figures of the confirmed motor as the engine display fields show them.
struct EngineFigureTexts {
    std::string EngineMass;
    std::string PropellantMass;
    std::string TotalImpulse;
    std::string ThrustDuration;
    std::string DelayTime;
    std::string Designation = {}; // the motor these figures belong to: the last one confirmed

    bool operator==(const EngineFigureTexts &) const = default;
};

// What a window offers to read a design from its controls.
class DesignSource
{
public:
    virtual ~DesignSource() = default;
    virtual std::string FieldText(DesignField field) const = 0;
    virtual std::optional<TipShape> SelectedTipShape() const = 0;
    virtual bool MethodTicked(int method) const = 0; // method 1 or 2
};

// Reads every field of the design at this moment.
RocketDesign ReadDesign(const DesignSource &source);

} // namespace altivane
