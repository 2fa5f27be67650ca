/*
 * Keeps one list of drinks whose current order gives meaning to the indexes in the menu lines.
 * LoadTable fills the list, BuildDrinkMenu shuffles it and CycleDrinkMenu rotates it; both then
 * have WriteMenuLines put each drink's position into its choice line, and SetDrink turns such a
 * position back into a drink. SetDrink copies the drink into story memory, and AddDrink and
 * ClearDrink take its name from there, so a drink has to be published before it is served or
 * removed.
 */
#include "src/minigames/DrinkManager.h"

#include "src/menus/InventoryPopup.h"
#include "src/menus/ItemChangeText.h"
#include "src/state/InvariantNumber.h"
#include "src/state/LanguageManager.h"
#include "src/state/Memory.h"
#include "src/state/Utils.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <algorithm>

namespace game {
namespace {

// The fields a line must have before LoadTable may index it; f[14], the description, is the last
// one read.
constexpr std::size_t FieldCount = 15;

// A field that does not parse counts as 0, so a bad number does not cost the whole row.
float Number(std::string_view field) {
    return InvariantNumber::ParseFloat(field).value_or(0);
}

// Position 3 with the suffix "_menu" gives "$drink_3_menu"; positions count from 0.
std::string DrinkKey(std::size_t position, std::string_view suffix) {
    return "$drink_" + std::to_string(position) + std::string(suffix);
}

// The name of the drink the bar last published.
std::string PublishedDrinkName() {
    return Memory::Get("$drink_name", Memory::UNDEFINED_STRING).Text();
}

} // namespace

void DrinkManager::Init() {
    // The table is read once per service.
    if (!loaded) {
        LoadDrinks();
    }
}

void DrinkManager::Reload() {
    // LoadTable appends, so without this the rows of the old language would stay in front of the
    // new ones.
    drinks.clear();
    LoadDrinks();
}

void DrinkManager::ReloadIfLanguageChanged() {
    // Before the first load there is no recorded language to compare with, so nothing is read here
    // until then.
    if (loaded && LanguageManager::LocalizationString() != loadedLanguage) {
        Reload();
    }
}

void DrinkManager::LoadDrinks() {
    // Both marks are set before anything can fail: a missing table leaves an empty list that is
    // not looked for again until the language changes, instead of on each Update.
    loaded = true;
    loadedLanguage = LanguageManager::LocalizationString();
    engine::Resources* resources = engine::Resources::CurrentOrNull();
    if (resources == nullptr) {
        return;
    }
    const std::string path = "Dialogs/" + LanguageManager::LocalizationString() + "/data/drinks";
    if (!resources->Exists<engine::TextAsset>(path)) {
        return;
    }
    if (auto asset = resources->Load<engine::TextAsset>(path)) {
        LoadTable(asset->text);
    }
}

void DrinkManager::LoadTable(std::string_view text) {
    for (std::string_view line : Utils::SplitAt(text, '\n')) {
        const std::vector<std::string_view> f = Utils::SplitAt(line, '\t');
        // A blank line stops the reading too; rows before it are kept and rows after it are not
        // read.
        if (f.size() < FieldCount) {
            return;
        }
        Drink d;
        d.name = f[0];
        d.id = f[1];
        d.icon = f[2];
        d.sweet = Number(f[3]);
        d.bitter = Number(f[4]);
        d.fruit = Number(f[5]);
        d.sour = Number(f[6]);
        d.spicy = Number(f[7]);
        d.alcohol = Number(f[8]);
        d.kosher = Number(f[9]);
        d.vegan = Number(f[10]);
        d.glutenfree = Number(f[11]);
        d.vegetarian = Number(f[12]);
        d.alcoholfree = Number(f[13]);
        d.description = f[14];
        drinks.push_back(std::move(d));
    }
}

void DrinkManager::SetDrink(int index) {
    ReloadIfLanguageChanged();
    // The sign is tested before the cast, because a negative index turned into size_t would become
    // a huge number.
    if (index < 0 || static_cast<std::size_t>(index) >= drinks.size()) {
        return;
    }
    const Drink& d = drinks[static_cast<std::size_t>(index)];
    Memory::Set("$drink_description", d.description);
    Memory::Set("$drink_sweet", d.sweet);
    Memory::Set("$drink_bitter", d.bitter);
    Memory::Set("$drink_sour", d.sour);
    Memory::Set("$drink_spicy", d.spicy);
    // Here the key differs from the field: fruit is published as "fruity", and on the next line
    // alcohol as "boozy".
    Memory::Set("$drink_fruity", d.fruit);
    Memory::Set("$drink_boozy", d.alcohol);
    Memory::Set("$drink_icon", d.icon);
    Memory::Set("$drink_name", d.name);
    Memory::Set("$drink_kosher", d.kosher);
    Memory::Set("$drink_vegan", d.vegan);
    Memory::Set("$drink_glutenfree", d.glutenfree);
    Memory::Set("$drink_vegetarian", d.vegetarian);
    Memory::Set("$drink_alcoholfree", d.alcoholfree);
}

void DrinkManager::BuildDrinkMenu(const std::string& node) {
    ReloadIfLanguageChanged();
    const std::size_t count = drinks.size();
    engine::Random& random = engine::Random::Shared();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t other = random.Pick(count);
        std::swap(drinks[i], drinks[other]);
    }
    // Written after the shuffle, so that names and ids match the new order. CycleDrinkMenu leaves
    // these two keys alone, so after a rotation they still give the order set here.
    for (std::size_t i = 0; i < count; ++i) {
        Memory::Set(DrinkKey(i, "_name"), drinks[i].name);
        Memory::Set(DrinkKey(i, "_id"), drinks[i].id);
    }
    WriteMenuLines(node);
}

void DrinkManager::CycleDrinkMenu(const std::string& node, int cycleIndex) {
    ReloadIfLanguageChanged();
    const auto count = static_cast<long long>(drinks.size());
    // Leaves before the modulo below, which would otherwise divide by zero.
    if (count == 0) {
        return;
    }
    // Position i takes the drink at (cycleIndex + i) mod count: a left rotation by that amount.
    const long long shift = ((static_cast<long long>(cycleIndex) % count) + count) % count;
    // With 5 drinks, cycleIndex 7 gives a shift of 2, and -1 gives 4, which brings the former last
    // drink to the front. Calls add up, since each one rotates the order the last one left.
    std::rotate(drinks.begin(), drinks.begin() + static_cast<std::ptrdiff_t>(shift), drinks.end());
    WriteMenuLines(node);
}

void DrinkManager::WriteMenuLines(const std::string& node) {
    std::string order;
    for (std::size_t i = 0; i < drinks.size(); ++i) {
        Memory::Set(DrinkKey(i, "_menu"),
                    "*[[" + drinks[i].name + "<setDrink=" + std::to_string(i) + ">|" + node + "]]");
        order += (i == 0 ? "" : ", ") + drinks[i].id;
    }
    // The order by id, the same in every language: what a script waits on to find a drink's line.
    engine::Log("--- drinks menu: " + order);
}

void DrinkManager::AddDrink() {
    engine::Log("--- drink " + PublishedDrinkName() + " served");
    InventoryPopup::AddItemThroughGui("$inventory_drink",
                                      ItemChangeText(ItemChange::Served, PublishedDrinkName()), "", false);
}

void DrinkManager::ClearDrink() {
    InventoryPopup::RemoveItemThroughGui(
        "$inventory_drink", ItemChangeText(ItemChange::Removed, PublishedDrinkName()), "", false);
}

} // namespace game
