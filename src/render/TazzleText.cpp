// TazzleText: lifecycle, tag table and handlers and the blink. The layout itself is in
// TazzleTextLayout.cpp.
#include "src/render/TazzleText.h"

#include "src/render/detail/MeshHolder.h"

#include "src/state/HandlerDispatch.h"
#include "src/state/TagCheckResult.h"
#include "src/state/Utils.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/text/Utf8.h"
#include "src/render/SpriteSheetField.h"
#include "src/state/TagField.h"

#include <charconv>
#include <cmath>

namespace game {

// Runs a text component around its layout: each change ends in refreshMesh, which secures a
// renderer and mesh, lets GenerateMesh fill the mesh and hands the renderer the font's atlas. The
// first construction binds the tag handlers by name, and BuildTags makes tags carrying those same
// names, so the two lists must agree. The handlers only change state kept on the component, such
// as the colour and kerning stacks. Awake builds the tags before its first SetText, and Update
// then drives the blink, which rebuilds the text when its character changes.
TazzleText::TazzleText() {
    // The initialiser of a local static runs once, on the first construction, so later texts skip
    // the binding.
    static const bool bound = [] {
        using T = TazzleText;
        constexpr FixedTable table = FixedTable::TazzleText;
        HandlerDispatch::Bind(table, "AddColor", &T::AddColor);
        HandlerDispatch::Bind(table, "PopColor", &T::PopColor);
        HandlerDispatch::Bind(table, "SetLightbarColor", &T::SetLightbarColor);
        HandlerDispatch::Bind(table, "RevertLightbarColor", &T::RevertLightbarColor);
        HandlerDispatch::Bind(table, "AddKerning", &T::AddKerning);
        HandlerDispatch::Bind(table, "PopKerning", &T::PopKerning);
        HandlerDispatch::Bind(table, "AddTextCollider", &T::AddTextCollider);
        HandlerDispatch::Bind(table, "EndTextCollider", &T::EndTextCollider);
        HandlerDispatch::Bind(table, "Split", &T::Split);
        return true;
    }();
    (void)bound;
    colorStack.reserve(100);
    kerningStack.reserve(100);
}

void TazzleText::Awake() {
    BuildTags();
    lookups_.Clear();
    meshIsDirty = true;
    vertexColorsAreDirty = true;
    // Passes the member to itself; the self-assignment in SetText leaves the string unchanged, and
    // the call is made for the layout it triggers.
    SetText(text);
}

void TazzleText::Update() {
    StepBlink(GetTime().Delta());
}

void TazzleText::OnDestroy() {
    if (auto* filter = GetObject().GetComponent<engine::MeshFilter>()) {
        // Detaches only its own mesh; a filter that has since been given another one keeps it.
        if (filter->GetMesh() == mesh_) {
            filter->SetMesh(nullptr);
        }
    }
    mesh_.reset();
}

void TazzleText::SetText(const std::string& value) {
    text = value;
    TextColliderDictionary.clear();
    meshIsDirty = true;
    refreshMesh(false);
}

void TazzleText::SetTintColor(engine::Color color) {
    tintColor = color;
    // Marks the colours alone, not the layout; refreshMesh still asks for a full layout when the
    // mesh has no vertices.
    vertexColorsAreDirty = true;
    refreshMesh(false);
}

void TazzleText::Rebuild() {
    meshIsDirty = true;
    refreshMesh(false);
}

void TazzleText::EnsureRenderer(bool replaceMesh) {
    detail::EnsureMeshHolder(GetObject(), renderer_, mesh_, replaceMesh);
}

void TazzleText::refreshMesh(bool replaceMeshFilter) {
    // Must come first, since the lines below use mesh_ and renderer_ without testing them.
    EnsureRenderer(replaceMeshFilter);
    // An empty mesh has no vertices to recolour, so even a colour-only refresh has to lay the text
    // out.
    if (mesh_->Vertices().empty()) {
        meshIsDirty = true;
    }
    GenerateMesh(*mesh_);
    if (spriteSheet && spriteSheet->atlas && renderer_->SharedMaterial() != spriteSheet->atlas) {
        renderer_->SetSharedMaterial(spriteSheet->atlas);
    }
}

void TazzleText::BuildTags() {
    // The table is only ever appended to here, so without this guard a second call would enter
    // each tag twice.
    if (tagsBuilt) {
        return;
    }
    const std::string_view withParameters = TagValidation::PARAMETERIZED;
    tags.push_back(std::make_shared<Tag>("color", "AddColor", "PopColor", withParameters));
    tags.push_back(
        std::make_shared<Tag>("lightbar", "SetLightbarColor", "RevertLightbarColor", withParameters));
    tags.push_back(std::make_shared<Tag>("kerning", "AddKerning", "PopKerning", withParameters));
    tags.push_back(std::make_shared<Tag>("click", "AddTextCollider", "EndTextCollider", withParameters));
    tags.push_back(std::make_shared<Tag>("split", "Split", "", TagValidation::STANDARD));
    for (const auto& tag : userTags) {
        tags.push_back(tag);
    }
    tagsBuilt = true;
}

void TazzleText::AddColor(const TagCheckResult& result) {
    colorStack.push_back(Utils::ParseColor(Tag::GetSingleParameterFromTag(result.TagString)));
}

void TazzleText::PopColor() {
    // The bottom entry stays, so a closing tag without an opening one cannot empty the stack.
    if (colorStack.size() > 1) {
        colorStack.pop_back();
    }
}

void TazzleText::SetLightbarColor(const TagCheckResult&) {}

void TazzleText::RevertLightbarColor(const TagCheckResult&) {}

void TazzleText::AddKerning(const TagCheckResult& result) {
    const std::vector<std::string> parameters = Tag::GetSingleParameterFromTag(result.TagString);
    int value = 0;
    if (!parameters.empty()) {
        // Trimmed because from_chars does not skip leading blanks: " 3 " gives 3.
        const std::string_view number = engine::TrimWhiteSpace(parameters.front());
        const char* end = number.data() + number.size();
        const auto parsed = std::from_chars(number.data(), end, value);
        // from_chars succeeds on a leading number and stops there, so the end is checked too:
        // "3px" counts as 0, not 3. A leading plus sign also gives 0.
        if (parsed.ec != std::errc() || parsed.ptr != end) {
            value = 0;
        }
    }
    // Pushed even when the parameter is missing or unreadable, so that the closing tag removes
    // this entry and not that of an enclosing tag. The value replaces the spacing in force and is
    // not added to it.
    kerningStack.push_back(value);
}

void TazzleText::PopKerning() {
    if (kerningStack.size() > 1) {
        kerningStack.pop_back();
    }
}

void TazzleText::Split(const TagCheckResult&) {
    // Only raises a flag, because the handler does not know the pen position.
    shouldSplit = true;
}

void TazzleText::SnapToScale() {
    GetObject().SetLocalScale({1, 1, 1});
}

void TazzleText::SnapToIntegerPosition() {
    // During play the rotation is kept; only the editor clears all but the z rotation.
    SnapToScale();
    const engine::Vector3 p = GetObject().LocalPosition();
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    GetObject().SetLocalPosition({std::nearbyint(p.x), std::nearbyint(p.y), std::nearbyint(p.z)});
}

void TazzleText::SnapToIntegerPosition(float divider) {
    GetObject().SetLocalRotation(0);
    SnapToScale();
    const engine::Vector3 p = GetObject().LocalPosition();
    // Snaps to steps of 1 / divider, which must not be 0: with divider 2, 3.3 becomes 6.6, then 7,
    // then 3.5. The old z is dropped in favour of ZLayer.
    GetObject().SetLocalPosition({std::nearbyint(p.x * divider) / divider,
                                  std::nearbyint(p.y * divider) / divider, static_cast<float>(ZLayer)});
}

// Counts blinkTime down and acts on the call after it reaches 0, at most one step per call. Adding
// blinkRate instead of assigning it carries the overshoot on: at rate 0.5, a time of -0.02 becomes
// 0.48, so the rhythm does not drift with the frame rate.
void TazzleText::StepBlink(float deltaSeconds) {
    if (blinkStyle == BlinkStyle::blink) {
        // A space stands for no blinking character: one that is still showing is taken out with a
        // single rebuild, and after that the calls return without counting.
        if (blinkChar == U' ') {
            if (blinkOn) {
                blinkOn = false;
                Rebuild();
                blinkTime = blinkRate;
            }
            return;
        }
        if (blinkTime <= 0) {
            blinkOn = !blinkOn;
            Rebuild();
            blinkTime += blinkRate;
        }
    } else {
        if (blinkString.empty()) {
            if (blinkOn) {
                blinkTime = blinkRate;
                // State is reset before the rebuild so that the new layout no longer sees the old
                // character.
                blinkOn = false;
                blinkChar = U' ';
                Rebuild();
            }
            return;
        }
        // The cycle steps through characters, not bytes.
        std::u32string cycle;
        for (engine::Utf8Char c : engine::Utf8Chars(blinkString)) {
            cycle.push_back(c.codePoint);
        }
        // Starts the cycle at its first character, shown at once without waiting for the
        // countdown.
        if (!blinkOn) {
            blinkStringIndex = 0;
            blinkChar = cycle.front();
            blinkOn = true;
            Rebuild();
        }
        if (blinkTime <= 0) {
            // For "abc" the index runs 0, 1, 2 and back to 0. The modulo also brings it into range
            // when blinkString was shortened meanwhile: index 5 with three characters left gives
            // 0.
            blinkStringIndex = (blinkStringIndex + 1) % static_cast<int>(cycle.size());
            blinkChar = cycle[static_cast<std::size_t>(blinkStringIndex)];
            blinkTime += blinkRate;
            Rebuild();
        }
    }
    blinkTime -= deltaSeconds;
}

void TazzleText::Register() {
    // Lists the fields set from outside; running state such as the stacks, blinkOn and blinkTime
    // is left out, so the first countdown starts from the default of 1, not from blinkRate.
    engine::RegisterComponent<TazzleText>("TazzleText")
        .Field("userTags", &TazzleText::userTags)
        .Field("minColliderWidth", &TazzleText::minColliderWidth)
        .Field("minColliderHeight", &TazzleText::minColliderHeight)
        .Field("IsMobileDialogBox", &TazzleText::IsMobileDialogBox)
        .Field("accuratePosition", &TazzleText::accuratePosition)
        .Field("spriteSheet", &TazzleText::spriteSheet)
        .Field("blinkChar", &TazzleText::blinkChar)
        .Field("blinkString", &TazzleText::blinkString)
        .Field("text", &TazzleText::text)
        .Field("textKerning", &TazzleText::textKerning)
        .Field("textLeading", &TazzleText::textLeading)
        .Field("textLeadingSplit", &TazzleText::textLeadingSplit)
        .Field("textSpaceWidth", &TazzleText::textSpaceWidth)
        .Field("maxWidth", &TazzleText::maxWidth)
        .Field("ZLayer", &TazzleText::ZLayer)
        .Field("tintColor", &TazzleText::tintColor)
        .Field("blinkRate", &TazzleText::blinkRate)
        .Field("blinkStyle", &TazzleText::blinkStyle)
        .Field("blinkOnNextLine", &TazzleText::blinkOnNextLine);
}

} // namespace game
