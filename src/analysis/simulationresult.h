#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace altivane {

// The published figures of the last successful analysis run, in display units and already
// rounded for display. The main window keeps the last one and pushes it to the launch display
// together with its run number, which is counted there and is not part of the result.
struct SimulationResult {
    std::string RocketName, DesignerName, EngineType;
    float TotalLength = 0;     // [mm], not rounded
    float BodyDiameter = 0;    // [mm], not rounded
    float AverageMass = 0;     // [g], one decimal
    float CgPosition = 0;      // [mm] from the nose tip, one decimal
    float CpPosition = 0;      // [mm] from the nose tip, one decimal
    float StabilityRatio = 0;  // one decimal
    float DragCoefficient = 0; // one decimal
    std::int32_t Altitude = 0; // [m]
    float BurnoutSpeed = 0;    // [m/s], one decimal
    std::string_view Advice;   // UTF-8, one of the fixed advice texts (never freed)

    bool operator==(const SimulationResult &) const = default;
};

} // namespace altivane
