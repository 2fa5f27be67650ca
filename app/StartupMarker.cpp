/*
 * Logs a configurable message when the component starts and its object's name when the application
 * quits; registration exposes the message to templates as a field.
 */
#include "app/StartupMarker.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/templates/ComponentRegistry.h"

namespace app {

void StartupMarker::Start() {
    engine::Log(message);
}

void StartupMarker::OnApplicationQuit() {
    engine::Log("vyn: " + GetObject().Name() + " heard the quit");
}

void RegisterPlaceholderComponents() {
    engine::RegisterComponent<StartupMarker>("StartupMarker").Field("message", &StartupMarker::message);
}

} // namespace app
