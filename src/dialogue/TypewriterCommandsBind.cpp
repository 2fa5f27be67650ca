// Binds the printer's command handlers to the dispatcher's Typewriter table.
#include "src/dialogue/Typewriter.h"

#include "src/state/HandlerDispatch.h"
#include "src/state/TagCheckResult.h"

#include <typeindex>

namespace game {

// Registers the printer's commands by pairing each command string with a Typewriter member
// function under one dispatcher table. Most entries pass the member pointer straight to
// HandlerDispatch::Bind, which works because those handlers need nothing beyond the tag result.
// RunCutscene takes a second argument, so it goes through BindHandler with a lambda that supplies
// it. The strings are the lookup keys, so renaming a method here leaves its command name alone,
// while changing a string changes what callers must ask for.
void Typewriter::BindCommandHandlers() {
    using W = Typewriter;
    // Every registration below shares this constant, so the whole set lands in the same table.
    constexpr FixedTable table = FixedTable::Typewriter;
    HandlerDispatch::Bind(table, "SetVariable", &W::SetVariable);
    HandlerDispatch::Bind(table, "PrintVariable", &W::PrintVariable);
    HandlerDispatch::Bind(table, "RemoveQuotes", &W::RemoveQuotes);
    HandlerDispatch::Bind(table, "AddQuotes", &W::AddQuotes);
    HandlerDispatch::Bind(table, "LockState", &W::LockState);
    HandlerDispatch::Bind(table, "UnlockState", &W::UnlockState);
    HandlerDispatch::Bind(table, "ResetLockedMemory", &W::ResetLockedMemory);
    HandlerDispatch::Bind(table, "PlaySound", &W::PlaySound);
    HandlerDispatch::Bind(table, "StopSound", &W::StopSound);
    HandlerDispatch::Bind(table, "PlayMusic", &W::PlayMusic);
    HandlerDispatch::Bind(table, "StopMusic", &W::StopMusic);
    HandlerDispatch::Bind(table, "PlayVO", &W::PlayVO);
    HandlerDispatch::Bind(table, "StopVO", &W::StopVO);
    HandlerDispatch::Bind(table, "EnableVO", &W::EnableVO);
    HandlerDispatch::Bind(table, "DisableVO", &W::DisableVO);
    HandlerDispatch::Bind(table, "SetColor", &W::SetColor);
    HandlerDispatch::Bind(table, "PlayAnimation", &W::PlayAnimation);
    HandlerDispatch::Bind(table, "StopAnimation", &W::StopAnimation);
    HandlerDispatch::Bind(table, "Move", &W::Move);
    HandlerDispatch::Bind(table, "Shake", &W::Shake);
    HandlerDispatch::Bind(table, "ShowObject", &W::ShowObject);
    HandlerDispatch::Bind(table, "HideObject", &W::HideObject);
    HandlerDispatch::Bind(table, "RefreshSetMenu", &W::RefreshSetMenu);
    HandlerDispatch::Bind(table, "Scroll", &W::Scroll);
    // The command name and the method name differ here: the key is ProfileBox, while the method is
    // ProfileBoxTag.
    HandlerDispatch::Bind(table, "ProfileBox", &W::ProfileBoxTag);
    HandlerDispatch::Bind(table, "GoToNodeOrDialog", &W::GoToNodeOrDialog);
    HandlerDispatch::Bind(table, "LoadSet", &W::LoadSet);
    HandlerDispatch::Bind(table, "AdvanceAct", &W::AdvanceAct);
    HandlerDispatch::Bind(table, "GoToMainMenu", &W::GoToMainMenu);
    HandlerDispatch::Bind(table, "GoToSplashIntro", &W::GoToSplashIntro);
    HandlerDispatch::Bind(table, "GameOver", &W::GameOver);
    HandlerDispatch::Bind(table, "PreloadFile", &W::PreloadFile);
    HandlerDispatch::Bind(table, "SendMessageToTarget", &W::SendMessageToTarget);
    HandlerDispatch::Bind(table, "Quit", &W::Quit);
    HandlerDispatch::Bind(table, "Save", &W::Save);
    HandlerDispatch::Bind(table, "SaveAuto", &W::SaveAuto);
    HandlerDispatch::Bind(table, "BlockInput", &W::BlockInput);
    HandlerDispatch::Bind(table, "UnblockInput", &W::UnblockInput);
    HandlerDispatch::Bind(table, "ReportAch", &W::ReportAch);
    HandlerDispatch::Bind(table, "RichPresence", &W::RichPresence);
    HandlerDispatch::Bind(table, "Rumble", &W::Rumble);
    // From the table the cutscene may be quit by input.
    HandlerDispatch::BindHandler(table, typeid(W), "RunCutscene",
                                 [](engine::Component& target, const TagCheckResult* result) {
                                     // The dispatcher hands over a pointer that may be null, but
                                     // RunCutscene takes a reference. This one empty result stands
                                     // in for null; being static, it is built on the first call
                                     // and outlives the handler.
                                     static const TagCheckResult none;
                                     // The downcast has no runtime check, so it relies on the
                                     // typeid(W) given at registration: the target must be a
                                     // Typewriter.
                                     static_cast<W&>(target).RunCutscene(result ? *result : none, false);
                                 });
}

} // namespace game
