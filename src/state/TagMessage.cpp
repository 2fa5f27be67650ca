/*
 * Turns a tag's target, message and messageString fields into a by-name message to one scene
 * object, checking the keys and the object before anything is sent.
 */
#include "src/state/TagMessage.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

#include <optional>
#include <string>

namespace game {

bool SendTagMessage(engine::Scene& scene, const TagFieldResult& fields) {
    if (!fields.Has("target") || !fields.Has("message")) {
        engine::LogWarning("--- sendMessage: needs target and message");
        return false;
    }
    // Text, not Resolved, reads the fields, so a "$" name is used literally.
    const std::string target = fields.Text("target");
    engine::Object* object = scene.Find(target);
    if (object == nullptr) {
        engine::LogWarning("--- sendMessage: no scene object named " + target);
        return false;
    }
    // An absent messageString sends no argument, while an empty one sends an empty text.
    std::optional<std::string> argument;
    if (fields.Has("messageString")) {
        argument = fields.Text("messageString");
    }
    engine::SendMessage(*object, fields.Text("message"), argument, engine::Visibility::Public, true);
    return true;
}

} // namespace game
