// TazzleText's click regions: the "click" tag handlers, the hit box of each region, and the reuse of
// the regions' scene objects from one layout to the next.
//
// A menu lays its text out again on every highlight change, and each region is a hit-area object
// with a box object under it. Making and destroying both for every region at every layout was most
// of a redraw's cost, so a layout hands each new region the objects of the old region of the same
// name and makes them count as new (Object::Renew, CursorCollider::ResetAsNew): old handles read as
// null, instance ids, the children's order and the input order are those that new objects would
// have, and no callback survives. Objects changed since their layout (deactivated, moved elsewhere,
// given other components or children, being destroyed) are not reused; they go as before.
#include "src/render/TazzleText.h"

#include "src/input/BoxCollider2D.h"
#include "src/input/CursorCollider.h"
#include "src/input/InputManager.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <limits>

namespace game {
namespace {

// Whether a region's objects are as the layout made them: its active, enabled area on its own object
// under the text, with no other component, and at most the one box object the layout put under it,
// holding nothing else.
bool AsLaidOut(const CursorCollider& area, const engine::Object& text) {
    const engine::Object& object = area.GetObject();
    if (object.Parent() != &text || object.IsDestroyPending() || !area.IsActiveAndEnabled() ||
        object.Components().size() != 1) {
        return false;
    }
    if (object.ChildCount() == 0) {
        return area.Colliders.empty();
    }
    if (object.ChildCount() != 1 || area.Colliders.size() != 1) {
        return false;
    }
    const BoxCollider2D* box = area.Colliders.front().Get();
    if (box == nullptr) {
        return false;
    }
    const engine::Object& boxObject = box->GetObject();
    return &boxObject == object.Child(0) && !boxObject.IsDestroyPending() && boxObject.ActiveSelf() &&
           boxObject.ChildCount() == 0 && boxObject.Components().size() == 1;
}

} // namespace

void TazzleText::TextCollider::Clear() {
    CursorCollider* area = cursorCollider.Get();
    if (!area) {
        return;
    }
    engine::Scene& scene = area->GetObject().GetScene();
    for (const auto& box : area->Colliders) {
        if (box) {
            scene.DestroyImmediate(&box->GetObject());
        }
    }
    scene.DestroyImmediate(&area->GetObject());
}

void TazzleText::KeepRegionsForReuse() {
    // Left by a layout that did not finish: they go now.
    DropUnusedRegions();
    if (!GetObject().ActiveInHierarchy()) {
        // New areas under an inactive text wake (and join the input order) only when it is shown:
        // kept ones could not wait so, and a hidden text makes new ones.
        for (const auto& region : textColliders) {
            region->Clear();
        }
        textColliders.clear();
        return;
    }
    spareRegions_.Offer(textColliders);
}

void TazzleText::DropUnusedRegions() {
    const std::size_t reused = spareRegions_.TakeLeftovers([](TextCollider& region) { region.Clear(); });
    for (const auto& region : textColliders) {
        if (BoxCollider2D* box = region->keptBox.Get()) {
            // A region left open has no box.
            GetScene().DestroyImmediate(&box->GetObject());
        }
        region->keptBox = {};
    }
    if (reused == 0) {
        return;
    }
    // New areas joined the input order as they were made; the kept ones take their places among
    // them now, so that all hear input in the order of the layout, after every older handler.
    std::vector<InputHandler*> areas;
    areas.reserve(textColliders.size());
    for (const auto& region : textColliders) {
        if (CursorCollider* area = region->cursorCollider.Get()) {
            areas.push_back(area);
        }
    }
    InputManager::RegisterAgain(areas);
}

bool TazzleText::ReuseRegionObjects(TextCollider& region) {
    const std::shared_ptr<TextCollider> old = spareRegions_.Take(region.name);
    CursorCollider* area = old ? old->cursorCollider.Get() : nullptr;
    if (area == nullptr) {
        return false;
    }
    if (!AsLaidOut(*area, GetObject())) {
        old->Clear();
        return false;
    }
    BoxCollider2D* box = area->Colliders.empty() ? nullptr : area->Colliders.front().Get();
    // The old region's handle reads as gone, as it would after a destruction.
    old->cursorCollider = {};
    engine::Object& object = area->GetObject();
    object.SetName(region.name);
    object.SetLocalPosition({0, 0, 0});
    object.SetLocalRotation(0);
    object.SetLocalScale({1, 1, 1});
    // Last among the text's children, where a new object goes.
    object.SetSiblingIndex(std::numeric_limits<int>::max());
    object.Renew();
    area->ResetAsNew();
    region.cursorCollider = area;
    region.keptBox = box;
    return true;
}

void TazzleText::AddTextCollider(const TagCheckResult& result) {
    const std::vector<std::string> parameters = Tag::GetSingleParameterFromTag(result.TagString);
    auto region = std::make_shared<TextCollider>();
    region->name = parameters.empty() ? std::string() : parameters.front();
    if (!ReuseRegionObjects(*region)) {
        engine::Object* area = GetScene().CreateObject(region->name, &GetObject());
        area->SetLocalPosition({0, 0, 0});
        region->cursorCollider = area->AddComponent<CursorCollider>();
    }
    currentTextCollider = region;
    textColliders.push_back(region);
    if (parameters.size() > 1 && engine::TrimWhiteSpace(parameters[1]) == "dict") {
        TextColliderDictionary[region->name] = region;
    }
}

void TazzleText::EndTextCollider() {
    AddCollider();
    currentTextCollider.reset();
}

BoxCollider2D& TazzleText::MakeRegionBox(TextCollider& region) {
    if (BoxCollider2D* box = region.keptBox.Get()) {
        region.keptBox = {};
        // Where a new root object at the origin would be after joining the area keeping its world place.
        engine::Object& object = box->GetObject();
        object.SetName("");
        object.SetRotation(0);
        object.SetLossyScale({1, 1, 1});
        object.SetPosition({0, 0, 0});
        object.Renew();
        if (!box->Enabled()) {
            box->SetEnabled(true);
        }
        return *box;
    }
    engine::Object* boxObject = GetScene().CreateObject("");
    boxObject->SetPosition({0, 0, 0});
    boxObject->SetParent(&region.cursorCollider->GetObject(), true);
    return *boxObject->AddComponent<BoxCollider2D>();
}

void TazzleText::AddCollider() {
    if (!currentTextCollider || !currentTextCollider->cursorCollider) {
        return;
    }
    TextCollider& region = *currentTextCollider;
    CursorCollider& area = *region.cursorCollider;
    const engine::Vector2 extent{region.maxPoint.x - region.minPoint.x,
                                 region.maxPoint.y - region.minPoint.y};
    const engine::Vector2 size{std::max(minColliderWidth, extent.x), std::max(minColliderHeight, extent.y)};
    const engine::Vector3 origin = GetObject().Position();
    BoxCollider2D& box = MakeRegionBox(region);
    box.size = size;
    box.offset = {region.minPoint.x + extent.x / 2 + origin.x + (size.x - extent.x) / 2,
                  region.minPoint.y + extent.y / 2 + origin.y + (size.y - extent.y) / 2};
    area.Colliders.push_back(&box);
}

} // namespace game
