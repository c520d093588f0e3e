// Reads the visual part of a controller state (ClipVisual.h). Bad pieces are
// reported through `errors` and skipped; the rest of the state still loads.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

struct ClipVisual;

void ReadClipVisual(const nlohmann::ordered_json& state, const std::string& owner, ClipVisual& out,
                    std::vector<std::string>& errors);

}  // namespace engine
