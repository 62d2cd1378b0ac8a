/*
 * Maps each DesignField to the string member that holds its text, so callers can walk every field
 * by number instead of naming each member. The non-const Text reuses the const lookup, and
 * ReadDesign uses it to copy every field from a DesignSource before taking the tip shape and the
 * two method ticks.
 */
#include "design/rocketdesign.h"

#include <cassert>

namespace altivane {

const std::string &RocketDesign::Text(DesignField field) const
{
    const int index = static_cast<int>(field);
    // Component fields are ranges rather than single cases. ComponentMass0 is 18 and
    // ComponentCount is 8, so field 21 gives ComponentMass[3] and field 26, which is ComponentCg0,
    // gives ComponentCg[0].
    if (index >= int(DesignField::ComponentMass0) && index < int(DesignField::ComponentCg0))
        return ComponentMass[static_cast<std::size_t>(index - int(DesignField::ComponentMass0))];
    if (index >= int(DesignField::ComponentCg0) && index < int(DesignField::FinCount))
        return ComponentCg[static_cast<std::size_t>(index - int(DesignField::ComponentCg0))];
    switch (field) {
    case DesignField::RocketName: return RocketName;
    case DesignField::DesignerName: return DesignerName;
    case DesignField::DesignDate: return DesignDate;
    case DesignField::NoseLength: return NoseLength;
    case DesignField::BodyLength: return BodyLength;
    case DesignField::BodyDiameter: return BodyDiameter;
    case DesignField::LugLength: return LugLength;
    case DesignField::LugOuterDiameter: return LugOuterDiameter;
    case DesignField::LugInnerDiameter: return LugInnerDiameter;
    case DesignField::FinPosition: return FinPosition;
    case DesignField::FinMidChord: return FinMidChord;
    case DesignField::FinRootChord: return FinRootChord;
    case DesignField::FinTipChord: return FinTipChord;
    case DesignField::FinSweep: return FinSweep;
    case DesignField::FinSpan: return FinSpan;
    case DesignField::FinThickness: return FinThickness;
    case DesignField::HangCgDistance: return HangCgDistance;
    case DesignField::MassWithoutEngine: return MassWithoutEngine;
    case DesignField::FinCount: return FinCount;
    case DesignField::EngineType: return EngineType;
    default: break;
    }
    // Reached only for a value outside the enum. With assertions off, the text of RocketName is
    // returned instead.
    assert(false && "every field has a text");
    return RocketName;
}

std::string &RocketDesign::Text(DesignField field)
{
    // The const_cast only removes the const that the cast on *this added, because *this is
    // non-const here, so both overloads share one mapping.
    return const_cast<std::string &>(static_cast<const RocketDesign &>(*this).Text(field));
}

RocketDesign ReadDesign(const DesignSource &source)
{
    RocketDesign design;
    // Relies on the enum being dense from 0 to EngineType, so every index below DesignFieldCount
    // (36) names a field.
    for (int i = 0; i < DesignFieldCount; ++i)
        design.Text(DesignField(i)) = source.FieldText(DesignField(i));
    design.NoseShape = source.SelectedTipShape();
    design.Method1Ticked = source.MethodTicked(1);
    design.Method2Ticked = source.MethodTicked(2);
    return design;
}

} // namespace altivane
