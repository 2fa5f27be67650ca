/*
 * Moves a menu's highlight and selection with input events, hands the focus to linked menus and
 * carries out the commands that tags send. HandleInput keeps highlightedIndex inside maxIndex,
 * tries the links when no plain step was made, and ends in UpdateMenu. Commands are listed by name
 * in the Messages table; they read their fields from the tag's result and pass the work to the
 * director, the managers or Memory, and a command whose required field is absent does nothing. The
 * working links in linkages are first built from linkedMenus, by Awake or by an earlier LinkMenu.
 */
#include "src/ui/Menu.h"

#include "src/audio/AudioManager.h"
#include "src/render/AnimationManager.h"
#include "src/state/HandlerDispatch.h"
#include "src/state/Installed.h"
#include "src/state/InvariantNumber.h"
#include "src/state/Memory.h"
#include "src/state/Tag.h"
#include "src/state/TagCheckResult.h"
#include "src/state/TagFieldResult.h"
#include "src/state/TagMessage.h"
#include "src/ui/DialogTypewriterView.h"
#include "src/ui/MenuDirector.h"
#include "src/ui/MenuManager.h"
#include "src/ui/SetMenu.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldCodec.h"
#include "engine/templates/Template.h"

#include <algorithm>

namespace game {
namespace {

// A number of a menu command: an unreadable value keeps the default, as the commands promise.
float NumberOr(const TagFieldResult& fields, std::string_view key, float fallback) {
    // An absent key and an unreadable number end the same way: with a fallback of 1, both give 1.
    if (!fields.Has(key)) {
        return fallback;
    }
    return InvariantNumber::ParseFloat(fields.Text(key)).value_or(fallback);
}

// The dialogue file whose nodes answer an action that nothing in the set takes.
constexpr const char* kDefaultDialog = "default";

} // namespace

// The target is stored twice, as a plain pointer for comparing and as ref; both must come from the
// same menu, so links are made through this constructor.
Menu::MenuLink::MenuLink(Menu* menu, InputFlag inputDir) : menu(menu), inputDirection(inputDir), ref(menu) {}

bool Menu::MenuLink::operator==(const MenuLink& other) const {
    return menu == other.menu && inputDirection == other.inputDirection;
}

// Describes only the pointer and the direction, not ref. BuildLinkages therefore constructs new
// links from the described ones instead of copying them.
void Menu::MenuLink::DescribeFields(engine::RecordTable<MenuLink>& table) {
    table.Field("menu", &MenuLink::menu).Field("inputDirection", &MenuLink::inputDirection);
}

// The table is built on the first call and shared by all menus. Go takes a plain string and is
// entered directly; the other methods take a TagCheckResult and need the TagOperation wrapper. A
// new command needs an entry here as well as its method.
const engine::MessageTable& Menu::Messages() {
    static const auto table = engine::MessageTable::For<Menu>()
                                  .Public("Go", &Menu::Go)
                                  .NonPublic("Remove", TagOperation(&Menu::Remove))
                                  .NonPublic("SendMessageToTarget", TagOperation(&Menu::SendMessageToTarget))
                                  .NonPublic("LoadAndPushMenu", TagOperation(&Menu::LoadAndPushMenu))
                                  .NonPublic("SetMode", TagOperation(&Menu::SetMode))
                                  .NonPublic("LoadDialog", TagOperation(&Menu::LoadDialog))
                                  .NonPublic("AdvanceAct", TagOperation(&Menu::AdvanceAct))
                                  .NonPublic("LoadSet", TagOperation(&Menu::LoadSet))
                                  .NonPublic("PlaySound", TagOperation(&Menu::PlaySound))
                                  .NonPublic("SetVariable", TagOperation(&Menu::SetVariable))
                                  .NonPublic("AddInventory", TagOperation(&Menu::AddInventory))
                                  .NonPublic("RemoveInventory", TagOperation(&Menu::RemoveInventory))
                                  .NonPublic("PlayAnimation", TagOperation(&Menu::PlayAnimation))
                                  .NonPublic("Pause", TagOperation(&Menu::Pause))
                                  .NonPublic("PlayMusic", TagOperation(&Menu::PlayMusic))
                                  .NonPublic("SetDrink", TagOperation(&Menu::SetDrink));
    return table;
}

void Menu::Register() {
    engine::RegisterComponent<Menu>("Menu")
        .Field("wrap", &Menu::wrap)
        .Field("confirmSound", &Menu::confirmSound)
        .Field("toggleSound", &Menu::toggleSound)
        .Field("dominantLink", &Menu::dominantLink)
        .Field("pushOnAwake", &Menu::pushOnAwake)
        .Field("linkedMenus", &Menu::linkedMenus);
}

// ---- Lifecycle ------------------------------------------------------------------------------------------

void Menu::Awake() {
    // A menu starts with its input off, and SetInputEnabled also runs UpdateMenu, so the menu is
    // drawn in that state before any push.
    InputHandler::Awake();
    MenuManager::RegisterMenu(this);
    SetInputEnabled(false);
    // LinkMenu may have run before Awake and built the list already; building again would add the
    // template's links twice and request a second push.
    if (!linkages) {
        BuildLinkages();
    }
}

void Menu::OnDestroy() {
    InputHandler::OnDestroy();
    // OnApplicationQuit clears this flag, which is what keeps menus destroyed during the quit away
    // from MenuManager.
    if (registeredAsMenu) {
        MenuManager::UnregisterMenu(this);
    }
}

void Menu::OnApplicationQuit() {
    InputHandler::OnApplicationQuit();
    // The objects torn down after the quit need not tidy the stack.
    registeredAsMenu = false;
}

void Menu::SetInputEnabled(bool value) {
    // Enabling brings the highlight back; disabling leaves the flag as it was. UpdateMenu comes
    // last so that it works with the new input state.
    if (value) {
        highlight = true;
    }
    InputHandler::SetInputEnabled(value);
    UpdateMenu();
}

// LEFT, RIGHT and the shoulder flags do not move the highlight in HandleInput; they are asked for
// because a link may use them as its direction.
InputFlag Menu::InputFlags() const {
    return InputFlag::SELECT | InputFlag::UP | InputFlag::DOWN | InputFlag::LEFT | InputFlag::RIGHT |
           InputFlag::LEFT_SHOULDER | InputFlag::RIGHT_SHOULDER;
}

void Menu::HandleInput(const InputEvent& inputEvent) {
    // An empty menu has no index to move to: the remainder below would divide by zero and the
    // clamp would get an upper bound of -1. Its links are not tried either.
    if (maxIndex == 0) {
        return;
    }
    highlight = true;
    const bool up = inputEvent.HasFlag(InputFlag::UP);
    const bool down = inputEvent.HasFlag(InputFlag::DOWN);
    if (up) {
        --highlightedIndex;
    }
    if (down) {
        ++highlightedIndex;
    }
    // With maxIndex 3, DOWN from 2 gives 3, which wraps to 0 or clamps to 2; UP from 0 gives -1,
    // which wraps to 2 or clamps to 0. Adding maxIndex once is enough because an event moves the
    // index by at most one.
    const std::int32_t b =
        wrap ? ((highlightedIndex + maxIndex) % maxIndex) : std::clamp(highlightedIndex, 0, maxIndex - 1);
    // True only for a step that stayed inside the menu. A step that was wrapped or clamped goes to
    // the links, and so does an event with neither UP nor DOWN, which is how LEFT and RIGHT reach
    // them.
    if (b == highlightedIndex && (up || down)) {
        PlayEffect("toggle");
    } else {
        // Moving past an end may hand the focus to the menu linked in that direction.
        highlightedIndex = b;
        CheckMenuLinks(inputEvent);
    }
    // Taken after the move, so an event carrying both DOWN and SELECT selects the entry moved to.
    if (inputEvent.HasFlag(InputFlag::SELECT)) {
        selectedIndex = highlightedIndex;
    }
    UpdateMenu();
}

void Menu::PlayEffect(const std::string& name) {
    if (!name.empty()) {
        AudioManager::Instance().PlaySound(name, 1);
    }
}

// ---- Links ----------------------------------------------------------------------------------------------

bool Menu::CheckMenuLinks(const InputEvent& inputEvent) {
    if (!linkages) {
        return false;
    }
    // Copied: following a link changes the stack, and a menu told of it may relink.
    const std::vector<MenuLink> links = *linkages;
    for (const MenuLink& link : links) {
        Menu* target = link.Target();
        // Skips links whose target is gone, that point another way or whose target cannot be
        // pushed now; a later link in the same direction may still be followed.
        if (target == nullptr || !inputEvent.HasFlag(link.inputDirection) || !target->CanPush()) {
            continue;
        }
        // A refusal by the target ends the search: links after this one are not tried.
        if (!target->AcceptLinkFrom(*this, link.inputDirection)) {
            return false;
        }
        // This menu is popped at once while the target is pushed on the next frame, so the target
        // is not yet on the stack when HandleInput goes on to UpdateMenu.
        MenuManager::PopMenuIf(this);
        MenuManager::PushMenuNextFrame(target);
        PlayEffect(toggleSound);
        return true;
    }
    return false;
}

// Appends to whatever linkages already holds, so callers check that it is unset first. It also
// requests the pushOnAwake push, which therefore happens even when LinkMenu is what triggers the
// build.
void Menu::BuildLinkages() {
    if (!linkages) {
        linkages.emplace();
    }
    for (const MenuLink& link : linkedMenus) {
        linkages->emplace_back(link.menu, link.inputDirection);
    }
    if (pushOnAwake) {
        MenuManager::PushMenuNextFrame(this);
    }
}

// Builds the template's links first, so an early call adds to them instead of replacing them.
// Duplicates are not filtered out.
void Menu::LinkMenu(Menu* menu, InputFlag inputDir) {
    if (!linkages) {
        BuildLinkages();
    }
    linkages->emplace_back(menu, inputDir);
}

// Drops the links to this menu in every direction. Only addresses are compared, so the target
// itself is not touched, and linkedMenus keeps its entries.
void Menu::UnlinkMenu(const Menu* menu) {
    if (linkages) {
        std::erase_if(*linkages, [menu](const MenuLink& link) { return link.menu == menu; });
    }
}

// Returns to the unbuilt state, not to an empty list: no link is found until the next LinkMenu,
// which builds from linkedMenus again.
void Menu::ClearLinks() {
    linkages.reset();
}

// Links whose target is gone do not count, and neither do targets whose input is off.
bool Menu::HasEnabledLink() const {
    if (!linkages) {
        return false;
    }
    return std::any_of(linkages->begin(), linkages->end(), [](const MenuLink& link) {
        const Menu* target = link.Target();
        return target != nullptr && target->InputEnabled();
    });
}

void Menu::Go(const std::string& targetMenu) {
    MenuManager::GoToMenu(MenuManager::NameToMenu(targetMenu));
}

void Menu::LoadDialogFromMenu(const std::string& path, const std::string& node) {
    Installed<MenuDirector>::Get().LoadDialog(path, node);
}

// ---- Menu commands --------------------------------------------------------------------------------------

void Menu::Remove(const TagCheckResult&) {
    GetScene().Destroy(&GetObject());
}

void Menu::SendMessageToTarget(const TagCheckResult& result) {
    SendTagMessage(GetScene(), result.Fields());
}

// Makes a copy of the menu template named by path and asks for it to be pushed on the next frame.
// Having no current resources and getting no template both end in the same warning.
void Menu::LoadAndPushMenu(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("path")) {
        return;
    }
    UpdateMenu();
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    const std::string path = fields.Text("path");
    std::shared_ptr<const engine::Template> source =
        resources != nullptr ? resources->Load<engine::Template>(path) : nullptr;
    if (!source) {
        engine::LogWarning("--- loadAndPush: no menu template " + path);
        return;
    }
    // "onStage" keeps the copy where its layout puts it on the stage: a menu under a scaled or moved
    // parent (the pause menu) would otherwise carry the new screen off its place.
    engine::Object* parent = fields.HasComponent("onStage") ? nullptr : GetObject().Parent();
    engine::Object* copy = GetScene().Instantiate(*source);
    if (parent != nullptr) {
        // The template's position counts as an offset from the parent: laid out at x 2 under a
        // parent at x 5, the copy is moved to x 7 before it is attached.
        copy->SetPosition(copy->Position() + parent->Position());
        copy->SetParent(parent, true);
    }
    // A template without a Menu component still leaves its copy in the scene; there is just
    // nothing to push.
    if (Menu* menu = copy->GetComponent<Menu>()) {
        MenuManager::PushMenuNextFrame(menu);
    }
}

void Menu::SetMode(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("setMode")) {
        return;
    }
    const std::string value = fields.Text("setMode");
    const std::vector<std::string> actions = Tag::SplitParameters(value);
    const bool fromInventory = fields.HasComponent("inv");
    if (fromInventory && SetMenu::dialogTypewriter != nullptr) {
        // The item's caption gives way to the objects it can be used on.
        SetMenu::dialogTypewriter->ClearText();
    }
    MenuDirector& director = Installed<MenuDirector>::Get();
    // Only the first action is offered to the set. The others matter only in the fallback below,
    // which goes through the whole list, the first included.
    if (director.SetMenuMode(actions.front(), fromInventory)) {
        return;
    }
    // Nothing in the set answers the action: the dialogue that offered it ends, and the "default"
    // dialogue says so for each action that has a node there.
    director.FinishDialog();
    // `setMode=""` asks for no more than that; the field reader has already taken the quotes off.
    if (value.empty() || value == "\"\"") {
        return;
    }
    for (const std::string& action : actions) {
        if (director.HasDialogNode(kDefaultDialog, action)) {
            LoadDialogFromMenu(kDefaultDialog, action);
        }
    }
}

// Only path is required; node is passed on whether or not the tag gave one.
void Menu::LoadDialog(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("path")) {
        return;
    }
    LoadDialogFromMenu(fields.Text("path"), fields.Text("node"));
}

void Menu::AdvanceAct(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    MenuDirector& director = Installed<MenuDirector>::Get();
    // The act moves on before the title card is requested, so the card and the set are loaded with
    // the new act in place. Without a set field only the act changes.
    director.AdvanceAct();
    if (fields.Has("set")) {
        director.LoadTitleCardThenSet(fields.Text("set"));
    }
}

// The two fields work separately: cardName alone shows the card and loads nothing, path alone
// loads the set without a card. With both, the card is shown first and timeCard tells the director
// so.
void Menu::LoadSet(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    MenuDirector& director = Installed<MenuDirector>::Get();
    bool timeCard = false;
    if (fields.Has("cardName")) {
        director.ShowTimeCard(fields.Text("cardName"));
        timeCard = true;
    }
    if (fields.Has("path")) {
        director.LoadSet(fields.Text("path"), timeCard);
    }
}

// Two numbers give lower and upper, so parts 2 and 5 mean 2 to 5; a single 5 sets only upper. An
// unreadable part counts as 0, and the range is switched on whenever the field is present, even if
// no number can be read.
Menu::RandomRange Menu::ParseRandom(const TagFieldResult& fields) {
    RandomRange range;
    if (!fields.Has("random")) {
        return range;
    }
    range.on = true;
    const std::vector<std::string> parts = Tag::SplitParameters(InvariantNumber::Trim(fields.Text("random")));
    if (parts.size() >= 2) {
        range.lower = InvariantNumber::ParseFloat(parts[0]).value_or(0);
        range.upper = InvariantNumber::ParseFloat(parts[1]).value_or(0);
    } else if (parts.size() == 1) {
        range.upper = InvariantNumber::ParseFloat(parts[0]).value_or(0);
    }
    return range;
}

int Menu::AnimationModeOf(const TagFieldResult& fields) {
    return AnimationManager::ModeFromWords(fields);
}

// Only name is required. The other numbers fall back one by one, so a bad volume plays at 1
// without affecting the delay or the duration.
void Menu::PlaySound(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("name")) {
        return;
    }
    const RandomRange random = ParseRandom(fields);
    AudioManager::Instance().PlaySound(fields.Text("name"), NumberOr(fields, "volume", 1),
                                       fields.HasComponent("loop"), NumberOr(fields, "duration", 0),
                                       NumberOr(fields, "delay", 0), random.on, random.lower, random.upper,
                                       fields.Text("target3d"), NumberOr(fields, "doppler", 0),
                                       NumberOr(fields, "duck", -1), fields.HasComponent("persist"));
}

// Each evaluated field of the tag becomes a variable of the same name, so one tag can set several.
// No key is filtered out here.
void Menu::SetVariable(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    for (const auto& [key, value] : fields.Evaluated) {
        Memory::Set(key, value);
    }
}

// Checks only that an id is present; the director gets the complete field set, as it does in
// RemoveInventory.
void Menu::AddInventory(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("id")) {
        return;
    }
    Installed<MenuDirector>::Get().AddItem(fields);
}

void Menu::RemoveInventory(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("id")) {
        return;
    }
    Installed<MenuDirector>::Get().RemoveItem(fields);
}

// Needs both target and name; random is read by the same rules as for PlaySound.
void Menu::PlayAnimation(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("target") || !fields.Has("name")) {
        return;
    }
    const RandomRange random = ParseRandom(fields);
    AnimationManager::Instance().NewAnimation(fields.Text("target"), fields.Text("name"),
                                              NumberOr(fields, "duration", 0), random.on, random.lower,
                                              random.upper, fields.Text("audioClip"), AnimationModeOf(fields),
                                              fields.HasComponent("sync"), fields.HasComponent("add"));
}

void Menu::Pause(const TagCheckResult&) {
    MenuDirector& director = Installed<MenuDirector>::Get();
    // A pause command that arrives while the game is already paused is ignored, so PauseGame is
    // not run twice.
    if (!director.Paused()) {
        director.PauseGame();
    }
}

void Menu::PlayMusic(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("name")) {
        return;
    }
    const std::string name = fields.Text("name");
    const float volume = NumberOr(fields, "volume", 1);
    AudioManager::Instance().playMusic(name, volume, 1, false, false, false, false, false);
    // Memory records the volume used, not the text of the tag: a missing or unreadable volume is
    // stored as 1.
    Memory::Set("currMusic", name);
    Memory::Set("currMusicVolume", volume);
}

void Menu::SetDrink(const TagCheckResult& result) {
    const TagFieldResult fields = result.Fields();
    if (!fields.Has("setDrink")) {
        return;
    }
    // A value that is not a whole number is passed on as 0; only an absent field leaves the drink
    // unchanged.
    Installed<MenuDirector>::Get().SetDrink(InvariantNumber::ParseInt(fields.Text("setDrink")).value_or(0));
}

} // namespace game
