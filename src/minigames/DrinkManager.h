// The drinks service of the bar: reads the drinks table of the current language, builds the drinks
// menu the story offers (shuffled, and rotated to show more of it), publishes a chosen drink into
// the "$drink_" variables and hands a served drink to the inventory. When the language changes the
// table of the new language is read, at the service's next frame or its next use, whichever comes
// first.
#pragma once

#include "src/state/Manager.h"

#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class DrinkManager : public Manager {
public:
    // One row of the drinks table.
    struct Drink {
        std::string name;
        std::string id;
        float sweet = 0, bitter = 0, fruit = 0, sour = 0, spicy = 0, alcohol = 0;
        std::string description;
        std::string icon;
        float kosher = 0, vegan = 0, glutenfree = 0, vegetarian = 0, alcoholfree = 0;
    };

    static constexpr std::string_view ObjectName = "DrinkManager";
    static DrinkManager& Instance() { return GetInstance<DrinkManager>(); }

    // Loads the table the first time the service is bound.
    void Init() override;

    // Appends the drinks of "Dialogs/" + language folder + "/data/drinks": one drink per line, fifteen
    // tab-separated fields; a line with fewer fields ends the table. A missing table gives no drinks.
    void LoadDrinks();
    // Empties the list and reads the table again (after a language change).
    void Reload();
    // Reads drinks from a table's text (what LoadDrinks does with the resource).
    void LoadTable(std::string_view text);
    // Publishes drink `index` of the current order into the "$drink_" variables; an index outside
    // the list selects nothing.
    void SetDrink(int index);

    // Shuffles the list and writes, for each position i, "$drink_" + i + "_menu" (a choice line
    // "*[[name<setDrink=i>|node]]"), "$drink_" + i + "_name" and "$drink_" + i + "_id".
    void BuildDrinkMenu(const std::string& node);
    // Rotates the list by cycleIndex (position i gets the drink at cycleIndex + i) and rewrites only
    // the "_menu" lines, so that menu line i and SetDrink(i) name the same drink. A negative rotation
    // turns the other way.
    void CycleDrinkMenu(const std::string& node, int cycleIndex);
    // Gives the published drink ("$drink_name") as the item "$inventory_drink" through the item
    // pop-up, with the message name + " served" ("をもらった" in Japanese, "Te sirven: " + name in Spanish).
    void AddDrink();
    // Takes it back, with the item pop-up's line for a removed item.
    void ClearDrink();

    const std::vector<Drink>& drinkList() const { return drinks; }

protected:
    void Update() override { ReloadIfLanguageChanged(); }

private:
    void WriteMenuLines(const std::string& node);
    void ReloadIfLanguageChanged();

    std::vector<Drink> drinks;
    bool loaded = false;
    // The language folder the list was read for.
    std::string loadedLanguage;
};

} // namespace game
