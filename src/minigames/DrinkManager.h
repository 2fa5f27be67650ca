// The drinks service of the bar: reads the drinks table of the current language and publishes a
// chosen drink into the "$drink_" variables. For now the part that menu lines reach (`setDrink`);
// building and cycling the drinks menu grow with the bar.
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
    static DrinkManager& Instance() { return GetInstance<DrinkManager>(instance); }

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

    const std::vector<Drink>& drinkList() const { return drinks; }

private:
    std::vector<Drink> drinks;
    bool loaded = false;

    static inline engine::Ref<DrinkManager> instance;
};

} // namespace game
