#pragma once

#include "analysis/drag.h"
#include "design/rocketdesign.h"

namespace altivane::testing_designs {

// The reference design: ogive nose 70 mm, body 300 × 24.8 mm, three fins at 310 mm
// (mid chord 55, root 60, tip 30, sweep 30, span 50, 2 mm thick), lug 30 / 5 / 4 mm,
// method 1 hung at 290 mm with 40 g without the motor.
inline RocketDesign ReferenceDesign()
{
    RocketDesign design;
    design.RocketName = "テスト一号";
    design.DesignerName = "山田";
    design.NoseLength = "70";
    design.NoseShape = TipShape::Ogive;
    design.BodyLength = "300";
    design.BodyDiameter = "24.8";
    design.LugLength = "30";
    design.LugOuterDiameter = "5";
    design.LugInnerDiameter = "4";
    design.FinCount = "3";
    design.FinPosition = "310";
    design.FinMidChord = "55";
    design.FinRootChord = "60";
    design.FinTipChord = "30";
    design.FinSweep = "30";
    design.FinSpan = "50";
    design.FinThickness = "2";
    design.EngineType = "C6-5";
    design.Method1Ticked = true;
    design.HangCgDistance = "290";
    design.MassWithoutEngine = "40";
    design.ComponentMass.fill("0");
    design.ComponentCg.fill("0");
    return design;
}

// Motor C6-5 as the engine display fields show it: 25.8 g, 12.48 g propellant, 10 N·s, 1.7 s, delay 5 s.
inline EngineFigureTexts ReferenceMotor()
{
    return {"25.8", "12.48", "10", "1.7", "5"};
}

// The reference design's drag inputs as the run reads them: lengths in cm, the lug in mm.
inline DragInputs ReferenceDragInputs()
{
    DragInputs in;
    in.TotalLength = 37;
    in.BodyLength = 30;
    in.BodyDiameter = 2.48f;
    in.FinCount = 3;
    in.FinMidChord = 5.5f;
    in.FinSpan = 5;
    in.FinRootChord = 6;
    in.FinTipChord = 3;
    in.FinThickness = 0.2f;
    in.LugLength = 30;
    in.LugOuterDiameter = 5;
    in.LugInnerDiameter = 4;
    return in;
}

} // namespace altivane::testing_designs
