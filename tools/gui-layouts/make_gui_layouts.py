#!/usr/bin/env python3
"""Writes the game's four GUI layouts from one description, so they stay in step.

    make_gui_layouts.py [CONTENT_DIR]          write content/GUIs/{Default,JP}GUI{Left,Right}.json
    make_gui_layouts.py --check [CONTENT_DIR]  exit 1, naming the file, when one differs from this

The layouts frame the painted set (256 x 144 world units on a 320 x 180 screen) and move it, by the
layout's offset, 32 units away from the player's side (left in the Left layouts, right in the Right
ones, which mirror them), so that side has a column of 64 units for the in-game text menu and the
sidebar, wide enough for every language's menu lines ("アイテム", "Objetos"), and the set touches
the other edge of the screen. With the set go the dialogue box along its bottom, the portrait box
above the dialogue box on the player's side, the four navigation arrows at its edges and the
inventory's grid with its backing panels near its top; the screen's colour covers the column, so
that a set wider than its frame shows only inside it. Last comes the grid keyboard, whose keys it
makes itself when it opens.
Japanese layouts set their texts without kerning, as the kana are drawn edge to edge.
"""
import json
import pathlib
import re
import sys

SCREEN_LEFT = -160
SCREEN_RIGHT = 160
# The set's part of the screen, where the set menu offers objects, before the layout's offset.
SET_CORNER = (-128, -54)
SET_SIZE = (256, 144)
# How far the set moves away from the player's side: the column beside it is then 64 units wide.
SET_SHIFT = 32
COLUMN_WIDTH = (SCREEN_RIGHT - SCREEN_LEFT - SET_SIZE[0]) // 2 + SET_SHIFT
# The text menu's lines start this far into the column. The widest line it shows, "アイテム", is as
# wide as the column (four kana of 16 units, unkerned), so it runs 2 units past the column's end:
# the kana's own blank edges, which draw nothing over the set or off the screen.
TEXT_MENU_INSET = 2

PANEL = {"spriteSheet": "Sprites/Interface", "row": "Panel", "mode": 1,
         "grid9Left": 4, "grid9Top": 4, "grid9Right": 4, "grid9Bottom": 4}
HIGHLIGHT = [1, 0.8, 0.45, 1]
SELECTED = [1, 1, 1, 1]


def panel(width, height):
    return dict({"type": "TazzleSprite"}, **PANEL, pixelSizeX=width, pixelSizeY=height)


def text(kerning, value=""):
    return {"type": "TazzleText", "spriteSheet": "Fonts/Unifont", "text": value, "textKerning": kerning,
            "textLeading": 16, "textSpaceWidth": 4}


def place(x, width, mirrored):
    """The left edge of a piece `width` wide whose left edge is at `x` in the Left layout."""
    return SCREEN_RIGHT - (x - SCREEN_LEFT) - width if mirrored else x


def shift(mirrored):
    """How far the set and what stands on it move in this layout: away from the player's side."""
    return -SET_SHIFT if mirrored else SET_SHIFT


def doors():
    # Both halves cover the screen, closed; the widget slides them apart.
    halves = [{"name": name, "position": [-160, y, -6], "components": [panel(320, 90)]}
              for name, y in (("Upper", 0), ("Lower", -90))]
    return {"name": "Doors",
            "components": [{"type": "DoorWidget", "upper": "Doors/Upper", "lower": "Doors/Lower", "offset": 92}],
            "children": halves}


def text_menu(kerning, mirrored):
    column_left = place(SCREEN_LEFT, COLUMN_WIDTH, mirrored)
    return {"name": "TextMenu", "position": [column_left + TEXT_MENU_INSET, 72, -1],
            "components": [text(kerning),
                           {"type": "TextMenu", "textObject": "TextMenu", "highlightColor": HIGHLIGHT,
                            "selectedColor": SELECTED, "alwaysMouseEnabled": True, "confirmSound": "Select",
                            "toggleSound": "toggle"}]}


def sidebar(mirrored):
    def panel_for(selection, sprite, anim, rollover):
        return {"selection": selection, "sprite": sprite, "anim": anim, "rollover": rollover}
    jewels = [{"name": "Jewel%d" % i, "position": [2 + 10 * i, -10, 0],
               "components": [{"type": "TazzleSprite", "spriteSheet": "Sprites/Sidebar", "row": "Jewel",
                               "pixelSizeX": 7, "pixelSizeY": 7}]} for i in range(3)]
    return {"name": "Sidebar", "position": [place(SCREEN_LEFT + (COLUMN_WIDTH - 40) // 2, 40, mirrored), -16, 0],
            "components": [
                {"type": "TazzleSprite", "spriteSheet": "Sprites/Sidebar", "row": "SideDefault",
                 "pixelSizeX": 40, "pixelSizeY": 56},
                {"type": "Sidebar", "menu": "TextMenu", "panelSprite": "Sidebar",
                 "defaultPanel": panel_for("", "SideDefault", "", "@SIDEBAR_HINT@"),
                 "transitionPanel": panel_for("", "SideStatic", "static", ""),
                 "jewels": ["Sidebar/" + jewel["name"] for jewel in jewels],
                 "jewelAnim": "on",
                 "panels": [panel_for("@MAP@", "SideLook", "blink", "@MAP_HINT@"),
                            panel_for("@ITEMS@", "SideItems", "", "@ITEMS_HINT@"),
                            panel_for("@MENU@", "SideMenu", "", "@MENU_HINT@"),
                            panel_for("BLANK", "SideBlank", "", "")]}],
            "children": jewels}


def dialog_box(kerning, mirrored):
    # Three lines of the page or of the choices, over the set's floor; the page wraps at the printer's
    # own width.
    return {"name": "DialogBox", "position": [-128 + shift(mirrored), -90, 2],
            "components": [panel(256, 56),
                           {"type": "Typewriter", "AutowrapText": True, "portraitTextObject": "DialogBox/DialogText"}],
            "children": [
                {"name": "DialogText", "position": [8, 41, -1], "components": [text(kerning)]},
                {"name": "DialogMenu", "position": [8, 41, -1],
                 "components": [text(kerning),
                                {"type": "TextMenu", "textObject": "DialogBox/DialogMenu",
                                 "highlightColor": HIGHLIGHT, "selectedColor": SELECTED, "confirmSound": "Select",
                                 "toggleSound": "toggle"}]}]}


def profile_box(mirrored):
    # Hidden until a portrait is shown; its frame is the box's first two children.
    frame = [{"name": name, "position": [0, 0, 1],
              "components": [dict({"type": "TazzleSprite", "spriteSheet": "Sprites/Portraits", "row": row,
                                   "pixelSizeX": 34, "pixelSizeY": 34}, **extra)]}
             for name, row, extra in (("Lines", "ProfileLines", {}),
                                      ("Light", "ProfileLight", {"defaultAnimation": "lines", "playAnimation": True}))]
    return {"name": "ProfileBox", "active": False, "position": [place(-124 + SET_SHIFT, 34, mirrored), -32, 1],
            "components": [{"type": "ProfileBox", "idleAnimations": ["blink", "nod"], "idlePause": "idle",
                            "idleMin": 2, "idleMax": 5}],
            "children": frame}


def item_popup(kerning, mirrored):
    return {"name": "ItemPopup", "position": [shift(mirrored), -20, -4],
            "components": [{"type": "InventoryPopup", "sprite": "ItemPopup/Picture", "loadBox": "ItemPopup/Box",
                            "text": "ItemPopup/Text", "confirmSound": "text"}],
            "children": [
                {"name": "Box", "position": [-130, -20, 0], "components": [panel(260, 40)]},
                {"name": "Picture", "position": [0, 8, -1],
                 "components": [{"type": "TazzleSprite", "spriteSheet": "Sprites/Items", "row": "Keycard",
                                 "pivotMode": 2}]},
                {"name": "Text", "position": [0, -16, -1], "components": [text(kerning)]}]}


# The inventory's grid: ten items to a row, 20 units apart, its first item at the screen's own
# position; one backing panel per number of rows (the inventory shows panel n div 11 for n items).
INVENTORY_AT = (-90, 70)
INVENTORY_PANELS = 4


def inventory(at=INVENTORY_AT, dx=0):
    panels = []
    for k in range(INVENTORY_PANELS):
        height = 24 + 20 * k
        panels.append({"name": "Backing%d" % k, "position": [-12, -12 - 20 * k, 1],
                       "components": [panel(204, height),
                                      {"type": "BoxCollider2D", "size": [204, height], "offset": [102, height // 2]},
                                      {"type": "CursorCollider", "BoxColliders": ["Inventory/Backing%d" % k]}]})
    return {"name": "Inventory", "position": [at[0] + dx, at[1], -3],
            "components": [{"type": "InventoryMenu", "confirmSound": "text", "toggleSound": "toggle",
                            "backing": ["Inventory/Backing%d" % k for k in range(INVENTORY_PANELS)]}],
            "children": panels}


def navigation(mirrored):
    # Hidden until a set object in view gives their scroll amounts; a trigger always scrolls.
    # Clear of the sidebar, which stands over the set's edge on either side.
    arrows = (("Left", "NavLeft", -118, 12), ("Right", "NavRight", 106, 12),
              ("Up", "NavUp", -6, 76), ("Down", "NavDown", -6, -20))
    children = [{"name": name, "active": False, "position": [x + shift(mirrored), y, -2],
                 "components": [{"type": "TazzleSprite", "spriteSheet": "Sprites/Stage", "row": row,
                                 "pixelSizeX": 12, "pixelSizeY": 12, "defaultAnimation": "blink",
                                 "playAnimation": True},
                                {"type": "SetTag", "descriptiveName": name, "forceTag": True,
                                 "forceTagString": "scroll", "alwaysActive": True}]}
                for name, row, x, y in arrows]
    return {"name": "Navigation", "children": children}


def margins(mirrored):
    # The screen's colour over the column beside the set, nearer than the set and behind the GUI's
    # pieces; on the other side the set runs to the screen's edge.
    return {"name": "Margins", "children": [
        {"name": "Column", "position": [place(SCREEN_LEFT, COLUMN_WIDTH, mirrored), -90, 3],
         "components": [{"type": "TazzleSprite", "spriteSheet": "Sprites/Stage", "row": "Mask", "mode": 1,
                         "grid9Left": 1, "grid9Top": 1, "grid9Right": 1, "grid9Bottom": 1,
                         "pixelSizeX": COLUMN_WIDTH, "pixelSizeY": 180}]}]}


def active_region(mirrored):
    return {"name": "ActiveRegion", "position": [SET_CORNER[0] + shift(mirrored), SET_CORNER[1], 0],
            "components": [{"type": "BoxCollider2D", "size": list(SET_SIZE),
                            "offset": [SET_SIZE[0] // 2, SET_SIZE[1] // 2]}]}


# The grid keyboard: its prompt line above the keys, the keys from its own position down, a backing
# panel shown only while it is open, and the counter right of the prompt.
KEYBOARD_AT = (-112, 56)
# The backing panel's corner (from the keyboard's position) and size. The roman keys fit in 240 x 120;
# the Japanese keyboard lays its kana out 17 to a row, 16 units apart, from 22 units left of the
# keyboard, in six rows under the digits, so its panel reaches further left, right and down, and
# still ends inside the screen on both sides.
KEYBOARD_PANEL = ((-8, -82), (240, 120))
JP_KEYBOARD_PANEL = ((-30, -114), (290, 152))


def keyboard(kerning, at=KEYBOARD_AT, backing=KEYBOARD_PANEL):
    return {"name": "Keyboard", "position": [at[0], at[1], -4],
            "components": [{"type": "KeyboardMenu", "spriteSheet": "Fonts/Unifont", "confirmSound": "text",
                            "toggleSound": "toggle", "xSpacing": 14, "ySpacing": 13, "xSpacingJP": 11,
                            "ySpacingJP": 16, "remainingCharacterOffset": [200, 14],
                            "textField": "Keyboard/Prompt", "panel": "Keyboard/Panel"}],
            "children": [
                {"name": "Prompt", "position": [0, 22, 0], "components": [text(kerning)]},
                {"name": "Panel", "active": False, "position": [backing[0][0], backing[0][1], 1],
                 "components": [panel(*backing[1])]}]}


def layout(name, japanese, mirrored):
    kerning = 0 if japanese else 1
    arrows = ["Navigation/" + side for side in ("Left", "Right", "Up", "Down")]
    gui = {"type": "GUIObjects", "offset": [shift(mirrored), 0], "textMenu": "TextMenu", "doors": "Doors",
           "dialogTypewriter": "DialogBox", "dialogMenu": "DialogBox/DialogMenu", "profileBox": "ProfileBox",
           "sidebar": "Sidebar", "inventoryPopup": "ItemPopup", "inventoryMenu": "Inventory",
           "activeRegion": "ActiveRegion", "arrows": arrows, "keyboard": "Keyboard",
           "navigation": dict(zip(("left", "right", "up", "down"), arrows))}
    return {"name": name, "components": [gui],
            "children": [doors(), margins(mirrored), active_region(mirrored), navigation(mirrored),
                         text_menu(kerning, mirrored), sidebar(mirrored), profile_box(mirrored),
                         dialog_box(kerning, mirrored), item_popup(kerning, mirrored),
                         inventory(dx=shift(mirrored)),
                         keyboard(kerning, backing=JP_KEYBOARD_PANEL if japanese else KEYBOARD_PANEL)]}


LAYOUTS = {
    "DefaultGUILeft": (False, False),
    "DefaultGUIRight": (False, True),
    "JPGUILeft": (True, False),
    "JPGUIRight": (True, True),
}


def render(value):
    text = json.dumps(value, indent=1, ensure_ascii=False)
    # Short lists of numbers and texts on one line.
    return re.sub(r"\[\s*([^\[\]{}]*?)\s*\]", lambda m: "[" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "]",
                  text) + "\n"


def main(argv):
    check = "--check" in argv
    rest = [arg for arg in argv if arg != "--check"]
    content = pathlib.Path(rest[0]) if rest else pathlib.Path(__file__).resolve().parents[2] / "content"
    stale = []
    for name, (japanese, mirrored) in LAYOUTS.items():
        path = content / "GUIs" / (name + ".json")
        wanted = render(layout(name, japanese, mirrored))
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != wanted:
                stale.append(str(path))
        else:
            path.write_text(wanted, encoding="utf-8")
    if stale:
        print("out of step with tools/gui-layouts/make_gui_layouts.py (run it to rewrite them): " +
              ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
