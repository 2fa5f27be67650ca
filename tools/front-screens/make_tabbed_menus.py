#!/usr/bin/env python3
"""Writes the tabbed main and pause menus.

    make_tabbed_menus.py [CONTENT_DIR]          write them into CONTENT_DIR (content/ by default)
    make_tabbed_menus.py --check [CONTENT_DIR]  exit 1, naming the file, when one differs from this

"Menus/MainMenu", "Menus/JPMainMenu", "Menus/PauseMenu" and "Menus/JPPauseMenu" are drawn at the
scale of the screen (320 x 180 units, the origin at its centre, +y up, a smaller z nearer). The tab
column ends 8 units left of the panel area; each tab is placed 65 units right of where it ends up and
slides in from under the panel area; a tab hidden at run time gives its place to the shown tabs
below it, which move up. A tab's jewel sits in the gap between the tab and the panel
area, so it hides under the panel until its tab is in. The panels themselves are templates of their
own ("Menus/Panels/..."), copied under "PanelRoot" at its origin: they draw inside 224 x 160 units.

The pause menu lies over the paused set, and the GUI layouts move it with the set by their offset
(32 units right or left, or none), so it is drawn to fit the 256 units a set fills: its tabs are
narrower and its pages are 180 units wide. The pages the pause menu shares with the main menu
(options, load and save, quit) are written here as narrowed copies of the main menu's pages.
"""
import json
import sys

from layout_nodes import node, sprite, text, write_or_check

MENUS = "Sprites/Menus"
UNSELECTED = "#94B0C2"
SELECTED = "#FFCD75"
CYAN = "#7BDADA"

TAB_PITCH = 24
TAB_TOP = 56
DEPLOY_OFFSET = -65
PANEL_HEIGHT = 160


class Geometry:
    """Where a menu's tab column and panel area lie: the tabs' final left edge and size, and the
    panel root (the panel area's lower-left corner) with the panel area's width."""

    def __init__(self, tab_final_x, tab_size, panel_root, panel_width):
        self.tab_final_x = tab_final_x
        self.tab_size = tab_size
        self.panel_root = panel_root
        self.panel_width = panel_width


# The main menu has the whole screen; the pause menu the 256 units around its centre.
MAIN = Geometry(-156, (76, 20), (-72, -80), 224)
PAUSE = Geometry(-128, (66, 20), (-54, -80), 180)

# Each tab: object name, the name the log gives its choice ("--- main menu: new game"), label key,
# panel template, and its condition (variable, value) or None.
MAIN_TABS = [
    ("NewGame", "new game", "@NEW_GAME@", "Menus/Panels/NewGamePanel", None),
    ("Continue", "continue", "@CONTINUE@", "Menus/Panels/ContinuePanel", ("HIDE_CONTINUE", "false")),
    ("Load", "load", "@LOAD@", "Menus/LoadPanel", ("SHOW_SLOT_TAB", "true")),
    ("Options", "options", "@OPTIONS@", "Menus/Panels/OptionsPanel", None),
    ("Quit", "quit", "@QUIT@", "Menus/Panels/QuitPanel", None),
]
PAUSE_TABS = [
    ("Resume", "resume", "@RESUME@", "Menus/Panels/ContinuePanelPause", None),
    ("Save", "save", "@SAVE@", "Menus/LoadPanelPause", None),
    ("Options", "options", "@OPTIONS@", "Menus/Panels/OptionsPanelPause", None),
    ("MainMenu", "main menu", "@TO_TITLE@", "Menus/Panels/MainMenuPanelSwitch", None),
    ("Quit", "quit", "@QUIT@", "Menus/Panels/QuitPanelPause", None),
]

# The pause menu's copies of shared pages: the copy, its source, the sprites that take a new width,
# the parts that move (to x, y), the clipping windows that change, and how far the copy's save
# miniature moves. The load page's miniature window starts right of its command lines ("Load",
# "Delete", "Save"), so it shows the set's left 112 units of 128, and the save's date goes above it; a
# save's name starts 2 units further left, so that a full Japanese name fits.
PAUSE_PAGES = [
    ("Menus/Panels/OptionsPanelPause", "Menus/Panels/OptionsPanel",
     {"Frame": PAUSE.panel_width, "PageFrame": PAUSE.panel_width - 8}, {}, {}),
    ("Menus/LoadPanelPause", "Menus/LoadPanel",
     {"Frame": PAUSE.panel_width, "Standard/Window": 116},
     {"Standard/Name": (6, 124), "Standard/Date": (172, 86), "Standard/Window": (60, 6), "Standard/SetDisplay": (62, 8),
      "Loading": (114, 40)},
     {"Standard/SetDisplay": [0, 0, 112, 72]}),
    ("Menus/Panels/QuitPanelPause", "Menus/Panels/QuitPanel",
     {"Frame": PAUSE.panel_width}, {"Picture": (58, 80)}, {}),
]


def tab(index, names, row, kerning, z, geometry):
    name, logged, label, panel, condition = row
    path = "Tabs/" + name
    width, height = geometry.tab_size
    x = geometry.tab_final_x - DEPLOY_OFFSET
    y = TAB_TOP - height - index * TAB_PITCH
    # Nearest first: a hidden neighbour is passed over for the next one.
    up = ["Tabs/" + other for other in reversed(names[:index])]
    down = ["Tabs/" + other for other in names[index + 1:]]
    panel_tab = {"type": "PanelTab", "label": label, "tab": path, "text": path + "/Label",
                 "jewel": path + "/Jewel", "highlightAnim": "lit", "selectedAnim": "appear",
                 "stopAnim": "off", "unselectedColor": UNSELECTED, "selectedColor": SELECTED,
                 "deployOffset": DEPLOY_OFFSET, "animTime": 0.5, "panel": panel}
    if condition:
        panel_tab["conditionals"] = [{"variable": condition[0], "eval": "EQ", "value": condition[1]}]
    components = [
        sprite(MENUS, "MenuPanel", width, height, nine=True),
        {"type": "BoxCollider2D", "size": [width, height], "offset": [width / 2, height / 2]},
        {"type": "CursorCollider", "BoxColliders": [path]},
        {"type": "SetTag", "descriptiveName": logged, "manualMenu": {"up": up, "down": down}},
        panel_tab,
    ]
    children = [
        # The label's right edge: the text grows to the left from here.
        node("Label", (width, 2, -0.5), [text("", kerning, UNSELECTED)]),
        node("Jewel", (width, (height - 8) / 2, -0.5), [sprite(MENUS, "EXJewel", 8, 8, "off")]),
    ]
    return node(name, (x, y, z), components, children)


def default_panel(hint, kerning, width):
    frame = node("Frame", (0, 0, -0.5), [sprite(MENUS, "MenuPanel", width, PANEL_HEIGHT, nine=True)])
    name = node("Name", (16, 124, -1), [text("7731", kerning, CYAN)])
    # Shown while the tabs slide in, so its key is put into the player's language as the pages' are.
    line = node("Hint", (16, 100, -1), [text(hint, kerning, "#F4F4F4"), {"type": "LanguageText"}])
    return node("DefaultPanel", (0, 0, 0), [{"type": "Panel"}], [frame, name, line])


def doors():
    halves = [node(half, (-160, y, 0), [sprite("Sprites/Interface", "Panel", 320, 90, nine=True)])
              for half, y in (("Upper", 0), ("Lower", -90))]
    return node("Doors", (0, 0, -30), [{"type": "DoorWidget", "upper": "Doors/Upper",
                                         "lower": "Doors/Lower", "offset": 92}], halves)


def ex_button():
    button = node("Button", (4, 4, -0.5), [
        sprite(MENUS, "EXButton", 24, 24, "idle"),
        {"type": "BoxCollider2D", "size": [24, 24], "offset": [12, 12]},
        {"type": "CursorCollider", "BoxColliders": ["EX/Button"]},
        {"type": "SingleButton", "triggerScript": "<loadEX>", "confirmSound": "Select"}])
    jewel = node("Jewel", (31, 12, -0.5), [sprite(MENUS, "EXJewel", 8, 8, "off")])
    return node("EX", (MAIN.tab_final_x, 58, -8), [
        sprite(MENUS, "EXPanel", 40, 32, "hidden"),
        {"type": "EXButtonChecker", "mainMenu": ".", "exButton": "EX/Button", "panel": "EX", "jewel": "EX/Jewel"}],
        [button, jewel])


def menu(name, tabs, japanese, pause):
    kerning = 0 if japanese else 1
    geometry = PAUSE if pause else MAIN
    names = [row[0] for row in tabs]
    # The pause menu lies over the paused set and its GUI; the main menu is the whole screen.
    back_z, tab_z, panel_z = (-4.2, -4.4, -4.6) if pause else (-6.5, -7, -8)
    panel_menu = {"type": "PanelMenu", "tabs": ["Tabs/" + n for n in names], "pauseMenu": pause,
                  "panelRoot": "PanelRoot", "defaultPanel": "PanelRoot/DefaultPanel",
                  "confirmSound": "Select", "toggleSound": "toggle"}
    children = [
        node("Back", (-160, -90, back_z), [sprite(MENUS, "PauseBack" if pause else "MainMenuBack", 128, 72,
                                                  None if pause else "idle", not pause)],
             scale=[2.5, 2.5, 1]),
        node("Tabs", (0, 0, 0), [],
             [tab(i, names, row, kerning, tab_z, geometry) for i, row in enumerate(tabs)]),
        node("PanelRoot", (geometry.panel_root[0], geometry.panel_root[1], panel_z), [],
             [default_panel("@PAUSE_HINT@" if pause else "@TABS_HINT@", kerning, geometry.panel_width)]),
    ]
    components = [panel_menu]
    if pause:
        components.append({"type": "MenuKeys"})
    else:
        panel_menu.update({"doors": "Doors", "versionLabel": "Version", "gameLabel": "GameLabel"})
        children += [
            doors(),
            node("Version", (MAIN.tab_final_x, -88, -8), [text("", kerning, UNSELECTED)]),
            node("GameLabel", (MAIN.panel_root[0], 82, -8), [text("", kerning, CYAN)]),
            ex_button(),
        ]
    return {"name": name, "position": [0, 0, 0], "components": components, "children": children}


def find(page, path):
    """The part of a page template at a path of child names ("Standard/Window")."""
    found = page
    for name in path.split("/"):
        found = next(child for child in found.get("children", []) if child["name"] == name)
    return found


def narrowed(source, name, widths, moves, clips):
    """A copy of the page template source, renamed, with the given sprites' widths, positions and
    clipping windows changed."""
    page = json.loads(json.dumps(source))
    page["name"] = name
    for path, width in widths.items():
        next(c for c in find(page, path)["components"] if c["type"] == "TazzleSprite")["pixelSizeX"] = width
    for path, (x, y) in moves.items():
        part = find(page, path)
        part["position"] = [x, y, part["position"][2]]
    for path, clipping in clips.items():
        next(c for c in find(page, path)["components"] if c["type"] == "ClippingWidget")["clipping"] = clipping
    return page


def outputs(content):
    files = {
        "Menus/MainMenu.json": menu("MainMenu", MAIN_TABS, False, False),
        "Menus/JPMainMenu.json": menu("JPMainMenu", MAIN_TABS, True, False),
        "Menus/PauseMenu.json": menu("PauseMenu", PAUSE_TABS, False, True),
        "Menus/JPPauseMenu.json": menu("JPPauseMenu", PAUSE_TABS, True, True),
    }
    for path, source_path, widths, moves, clips in PAUSE_PAGES:
        source = json.loads((content / (source_path + ".json")).read_text(encoding="utf-8"))
        files[path + ".json"] = narrowed(source, path.rsplit("/", 1)[1], widths, moves, clips)
    return {path: json.dumps(value, indent=1, ensure_ascii=False) + "\n" for path, value in files.items()}


def main(argv):
    return write_or_check(argv, outputs, "make_tabbed_menus.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
