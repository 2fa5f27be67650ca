#!/usr/bin/env python3
"""Writes the title screens, the overworld map screens and the map's set miniatures.

    make_front_screens.py [CONTENT_DIR]          write them into CONTENT_DIR (content/ by default)
    make_front_screens.py --check [CONTENT_DIR]  exit 1, naming the file, when one differs from this

The title screen ("Menus/StartMenu", "Menus/JPStartMenu") and the map ("Menus/OverworldMap",
"Menus/JPOverworldMap") are drawn at 2.5 times their art (128 x 72 pixels fill the 320 x 180 units
of the screen), so every position below is in art pixels from the screen's lower-left corner.

The map is Vyn's phone over the night chart of Ostwen: one jewel per location (a "map" action that
loads its set and a MapMarker naming the set's miniature), the goal signs, the character markers,
and the phone in the upper right whose screen shows the highlighted location's miniature. The
miniatures ("MapPreviews/<Set>") are the sets' own templates with their drawings only (no hit
areas, no actions), so a preview can be pointed at through and runs nothing; their roots keep the
sets' names, which the map uses as keys.
"""
import json
import sys

from layout_nodes import node, sprite, text, write_or_check

ROOT = {"position": [-160, -90, 0], "scale": [2.5, 2.5, 1]}
TEXT_SCALE = [0.4, 0.4, 1]
CYAN = "#7BDADA"
SETS = ["SunsetApartment", "BrineStreet", "LowLantern", "PumpStation", "SignalHouse"]

# Each location: its set, where its jewel sits on the chart (art pixels from the lower-left corner),
# the language-sheet key of its name (the map's own short names, so that they fit the chart and the
# Japanese ones fit under the phone) and where its name plate starts, from the jewel's corner. The
# plates keep clear of what a build puts on a jewel: its goal sign (3 left to 5 right, 9 to 19 up),
# its character marker (up to 7.8 right, 12.6 up) and the go button beside a previewed jewel (12.8
# to 28.8 right, 11.2 to 20.2 up, a little further left by the screen's right edge), and of the
# breakwater: Brine Street and the Low Lantern write theirs to the right (the Low Lantern's low
# enough to leave a gap under its go button), the others under their jewels.
LOCATIONS = [
    ("SunsetApartment", (10, 52), "@MAP_SUNSET_APARTMENT@", (-9, -4.5)),
    ("BrineStreet", (26, 38), "@MAP_BRINE_STREET@", (10, 8)),
    ("LowLantern", (44, 26), "@MAP_LOW_LANTERN@", (10, 5.5)),
    ("PumpStation", (58, 14), "@MAP_PUMP_STATION@", (-2, -4.5)),
    ("SignalHouse", (108, 20), "@MAP_SIGNAL_HOUSE@", (-8, -7)),
]
# A plate's letters at one screen pixel a font pixel at 640 x 360 (half the preview label's size).
PLATE_SCALE = [0.2, 0.2, 1]
# When a location opens on the map: the story variables its marker waits for (all must hold; a
# location without any is open from the start). The registry build of the map screen asks them, so
# a new game shows the Sunset Apartment alone, each act opens its streets, and the Signal House
# waits for the way under the harbour.
OPENS = {
    "BrineStreet": [("$chapter", "GTE", "1")],
    "LowLantern": [("$chapter", "GTE", "1")],
    "PumpStation": [("$chapter", "GTE", "2")],
    "SignalHouse": [("$signalHouseOpen", "EQ", "true")],
}
# The characters the map follows: marker object, sprite row and the variable naming their set.
CHARACTERS = [("Zarvo", "MapMarkerZarvo", "$zarvo_set"), ("Dekker", "MapMarkerDekker", "$dekker_set")]
GOAL_SIGNS = 2
# The story arcs the arc selector cycles through, in order.
ARCS = ["Vyn", "Zarvo", "Ilse"]
# The phone (drawn at half its art's size) and its screen, the preview window.
PHONE_AT = (84, 42)
PHONE_SCALE = 0.5
WINDOW = (8, 16, 58, 34)
# The miniature is the set at a quarter of the phone's scale, its backdrop's lower-left corner a
# little left of and below the window's.
DISPLAY_SCALE = 0.25
DISPLAY_OFFSET = [116, 50, 0]


def start_menu(name, kerning):
    title = "Sprites/Title"
    children = [
        node("Back", (0, 0, 2), [sprite(title, "Title7731Back", 128, 72, "build")], active=False),
        node("Title", (16, 36, 1), [sprite(title, "Title7731", 96, 32, "build")], active=False),
        node("VYNZarvo", (48, 40, 1), [sprite(title, "VYNMark", 32, 16, "off")], active=False),
        node("Zarvo", (40, 22, 1), [sprite(title, "ZarvoMark", 48, 16, "off")], active=False),
        node("Prompt", (40, 9, -1), [text("@TAP_TO_START@", kerning, "#FFCD75")], active=False,
             scale=TEXT_SCALE),
        node("Copyright", (2, 1, -1), [text("Quorvel 2026", kerning, "#94B0C2")], active=False,
             scale=TEXT_SCALE),
        node("Version", (96, 1, -1), [text("", kerning, "#94B0C2")], active=False, scale=TEXT_SCALE),
        # The cover over the notice and version lines, and the white flash over everything.
        node("Cover", (0, 0, -3), [sprite("Sprites/Overlay", "Fill", 128, 8, tint="#000000")]),
        node("Flash", (0, 0, -6), [sprite("Sprites/Overlay", "Fill", 128, 72, tint="#FFFFFF")], active=False),
    ]
    menu = {"type": "StartMenu", "Title7731Main": "Title", "Title7731Secondary": "Back", "Zarvo": "Zarvo",
            "VYNZarvo": "VYNZarvo", "FlashMesh": "Flash", "CopyMesh": "Cover", "PlayMain": "Prompt",
            "CopyrightMain": "Copyright", "VersionMain": "Version", "MainLoadAnimation": "build",
            "SecondaryLoadAnimation": "build", "TitleCycleAnim": "cycle", "TitleExitAnim": "exit",
            "openingSound": "Numbers7731", "playSound": "Select", "introTime": 15}
    return {"name": name, **ROOT, "components": [menu], "children": children}


def location(set_name, at, name_key, plate_at, kerning):
    opens = [{"type": "ActiveOnConditional",
              "Conditionals": [{"variable": v, "eval": e, "value": x} for v, e, x in OPENS[set_name]]}
             ] if set_name in OPENS else []
    # The name plate shows the location's name in the player's language; it hides with its location.
    plate = node("NamePlate", (plate_at[0], plate_at[1], -1),
                 [text(name_key, kerning, "#F4F4F4"), {"type": "LanguageText"}], scale=PLATE_SCALE)
    return node(set_name, (at[0], at[1], 4), opens + [
        sprite("Sprites/Map", "MapJewel", 8, 8, "still"),
        {"type": "BoxCollider2D", "size": [20, 20], "offset": [10, 10]},
        {"type": "CursorCollider", "BoxColliders": ["Locations/" + set_name]},
        {"type": "SetTag", "descriptiveName": set_name,
         "ActionList": {"map": ["<loadSet path=" + set_name + ">"]}},
        {"type": "MapMarker", "set": "MapPreviews/" + set_name, "displayName": name_key,
         "displayOffset": DISPLAY_OFFSET},
    ], children=[plate])


def overworld_map(name, japanese):
    kerning = 0 if japanese else 1
    phone_children = [
        node("Frame", (0, 0, 0), [sprite("Sprites/Map", "PhoneFrame", 72, 56)]),
        node("Display", (WINDOW[0], WINDOW[1], -1), [
            {"type": "ClippingWidget",
             "clipping": [0, 0, WINDOW[2] * PHONE_SCALE * 2.5, WINDOW[3] * PHONE_SCALE * 2.5]}],
            scale=[DISPLAY_SCALE, DISPLAY_SCALE, 1]),
        node("Snow", (WINDOW[0] + 1, WINDOW[1] + 1, -60),
             [sprite("Sprites/Map", "MapSnow", 56, 32, "cycle")], active=False),
    ]
    label_anchor = node("LabelAnchor", (PHONE_AT[0] + 18 - 55, PHONE_AT[1] - 8 - 71, -8), [], children=[
        node("Label", (0, 71, -1), [text("", kerning, "#F4F4F4")], scale=TEXT_SCALE)])
    children = [
        node("Chart", (0, 0, 20), [sprite("Sprites/Map", "MapOstwen", 128, 72)]),
        node("Locations", (0, 0, 0), [], children=[
            location(set_name, at, key, plate_at, kerning) for set_name, at, key, plate_at in LOCATIONS]),
        node("Goals", (0, 0, 0), [], children=[
            node("Goal%d" % i, (0, 0, 2), [sprite("Sprites/Map", "MapGoal", 8, 10, "still")], active=False)
            for i in range(1, GOAL_SIGNS + 1)]),
        node("Characters", (0, 0, 0), [], children=[
            node(who, (0, 0, 1), [sprite("Sprites/Map", row, 7, 9, "static"),
                                  {"type": "CharacterMapMarker", "setVariable": variable,
                                   "staticAnim": "static", "activeAnim": "active",
                                   "sprite": "Characters/" + who}], active=False)
            for who, row, variable in CHARACTERS]),
        node("Phone", (PHONE_AT[0], PHONE_AT[1], -2), [], scale=[PHONE_SCALE, PHONE_SCALE, 1],
             children=phone_children),
        label_anchor,
        # The story-arc selector: a set object showing "$arc"; choosing it twice moves to the next arc.
        node("Arc", (100, 4, -8), [
            text("", kerning, CYAN),
            {"type": "BoxCollider2D", "size": [60, 20], "offset": [30, 10]},
            {"type": "CursorCollider", "BoxColliders": ["Arc"]},
            {"type": "SetTag", "descriptiveName": "Arc", "ActionList": {"map": [""]}},
            {"type": "ArcWidget", "text": "Arc", "arcSequence": ARCS, "tag": "Arc"}], scale=TEXT_SCALE),
        node("Go", (0, 0, -70), [sprite("Sprites/Map", "MapGo", 16, 9),
                                 {"type": "BoxCollider2D", "size": [40, 23], "offset": [20, 11]},
                                 {"type": "CursorCollider", "BoxColliders": ["Go"]}], active=False),
    ]
    menu = {"type": "MapMenu", "mapLabel": "LabelAnchor/Label", "mapDisplayRoot": "Phone/Display",
            "goalMarkerParent": "Goals", "characterMarkerParent": "Characters", "goMarker": "Go",
            "previewSnow": "Phone/Snow", "jewelStatic": "still", "jewelAnimate": "animate",
            "goalStatic": "still", "goalAnimate": "animate", "highlightColor": [1, 0.8, 0.45, 1]}
    return {"name": name, **ROOT, "components": [menu], "children": children}


def drawings_only(obj):
    """The object with its sprites alone, or None when neither it nor a child draws anything."""
    sprites = [c for c in obj.get("components", []) if c["type"] == "TazzleSprite"]
    children = [c for c in (drawings_only(child) for child in obj.get("children", [])) if c]
    if not sprites and not children:
        return None
    result = {key: value for key, value in obj.items() if key not in ("components", "children")}
    result["components"] = sprites
    if children:
        result["children"] = children
    return result


def outputs(content):
    files = {
        "Menus/StartMenu.json": start_menu("StartMenu", 1),
        "Menus/JPStartMenu.json": start_menu("JPStartMenu", 0),
        "Menus/OverworldMap.json": overworld_map("OverworldMap", False),
        "Menus/JPOverworldMap.json": overworld_map("JPOverworldMap", True),
    }
    for set_name in SETS:
        source = json.loads((content / "Sets" / (set_name + ".json")).read_text(encoding="utf-8"))
        files["MapPreviews/%s.json" % set_name] = drawings_only(source)
    return {path: json.dumps(value, indent=1, ensure_ascii=False) + "\n" for path, value in files.items()}


def main(argv):
    return write_or_check(argv, outputs, "make_front_screens.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
