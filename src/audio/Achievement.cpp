#include "src/audio/Achievement.h"

#include "engine/templates/ComponentRegistry.h"
#include "src/audio/AchievementManager.h"
#include "src/state/Memory.h"

#include <array>
#include <ctime>
#include <stdexcept>
#include <string_view>

namespace engine {

// A condition in a template: {"variable": "$ach_x", "eval": "GTE", "value": "10"}.
template <>
struct FieldCodec<game::SetOnConditional::ConditionalItem>
    : PlainCodec<game::SetOnConditional::ConditionalItem> {
    using Item = game::SetOnConditional::ConditionalItem;

    static Result<Item> Parse(const nlohmann::json& j, FieldParseContext& c) {
        static constexpr std::array<std::string_view, 6> names = {"EQ", "NEQ", "LT", "LTE", "GT", "GTE"};
        if (!j.is_object()) {
            return c.Fail("expected a condition {\"variable\", \"eval\", \"value\"}");
        }
        Item item;
        for (const auto& [key, value] : j.items()) {
            if (key == "variable" || key == "value") {
                if (!value.is_string()) {
                    return c.Fail(key + ": expected a text");
                }
                (key == "variable" ? item.variable : item.value) = value.get<std::string>();
            } else if (key == "eval") {
                int index = -1;
                if (value.is_number_integer()) {
                    index = value.get<int>();
                } else if (value.is_string()) {
                    for (std::size_t i = 0; i < names.size(); ++i) {
                        if (value.get<std::string>() == names[i]) {
                            index = static_cast<int>(i);
                        }
                    }
                }
                if (index < 0 || index >= static_cast<int>(names.size())) {
                    return c.Fail("eval: expected EQ, NEQ, LT, LTE, GT or GTE (or 0 to 5)");
                }
                item.eval = static_cast<Item::Evaluator>(index);
            } else {
                return c.Fail("unknown condition field " + key);
            }
        }
        if (item.variable.empty()) {
            return c.Fail("a condition needs a variable");
        }
        return item;
    }
};

} // namespace engine

namespace game {

void Achievement::Register() {
    engine::RegisterComponent<Achievement>("Achievement")
        .Field("condition", &Achievement::condition)
        .Field("updateStats", &Achievement::updateStats)
        .Field("trackingOnly", &Achievement::trackingOnly)
        .Field("PSNTrophyIndex", &Achievement::PSNTrophyIndex)
        .Field("GooglePlayID", &Achievement::GooglePlayID)
        .Field("gameCenterID", &Achievement::gameCenterID)
        .Field("counterMax", &Achievement::counterMax);
}

void Achievement::Awake() {
    // Content loaded after start-up brings its achievements to the running service.
    if (AchievementManager* service = AchievementManager::InstanceOrNull();
        service && AchievementManager::PlacedBelowService(*this)) {
        service->Adopt(*this);
    }
}

void Achievement::SetValues() {
    if (condition.variable.empty()) {
        return;
    }
    LastValue = Memory::Get(condition.variable, Memory::UNDEFINED_STRING).Text();
    Stats = Memory::Get(condition.variable + "_stats", Memory::UNDEFINED_STRING).Text();
    Achieved = Memory::Get(condition.variable + "_achieved", false).ToBool();
}

void Achievement::RestoreValues() {
    if (condition.variable.empty()) {
        return;
    }
    // Each write below is checked again, which refreshes this cache from the store; the cached
    // values are taken first so that the later writes still put back what was cached.
    const std::string value = LastValue;
    const std::string stats = Stats;
    const bool achieved = Achieved;
    Memory::Set(condition.variable, value);
    Memory::Set(condition.variable + "_stats", stats);
    Memory::Set(condition.variable + "_achieved", achieved);
}

float Achievement::CalculatePercentage() const {
    if (counterMax == 0) {
        return -1;
    }
    return Memory::Get(condition.variable, 0).ToFloat() / static_cast<float>(counterMax) * 100.0f;
}

void Achievement::ReportProgress(const std::function<void(bool)>&) {
    throw std::logic_error("Achievement::ReportProgress is not implemented");
}

long long Achievement::LastReportedDate() const {
    return static_cast<long long>(std::time(nullptr));
}

} // namespace game
