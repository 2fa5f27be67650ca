"""The pieces the front-screen generators build their layouts from: sprites, texts and scene objects
as the templates write them, and the write-or-check step every generator ends with."""
import pathlib

FONT = "Fonts/Unifont"


def sprite(sheet, row, width, height, animation=None, play=False, nine=False, tint=None):
    component = {"type": "TazzleSprite", "spriteSheet": sheet, "row": row, "pixelSizeX": width,
                 "pixelSizeY": height}
    if nine:
        component.update({"mode": 1, "grid9Left": 4, "grid9Top": 4, "grid9Right": 4, "grid9Bottom": 4})
    if animation:
        component["defaultAnimation"] = animation
        component["playAnimation"] = play
    if tint:
        component["tintColor"] = tint
    return component


def text(value, kerning, tint):
    return {"type": "TazzleText", "spriteSheet": FONT, "text": value, "textKerning": kerning,
            "textLeading": 16, "textSpaceWidth": 4, "tintColor": tint}


def node(name, position, components, children=None, scale=None, active=True):
    result = {"name": name}
    if not active:
        result["active"] = False
    result["position"] = list(position)
    if scale:
        result["scale"] = scale
    result["components"] = components
    if children:
        result["children"] = children
    return result


def write_or_check(argv, outputs, generator):
    """Writes each file of outputs(content) into the content folder (the first argument, content/ by
    default), or with --check returns 1 naming each file that differs from what the generator writes."""
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    content = pathlib.Path(rest[0]) if rest else pathlib.Path(__file__).resolve().parents[2] / "content"
    status = 0
    for path, written in outputs(content).items():
        target = content / path
        if check:
            if not target.exists() or target.read_text(encoding="utf-8") != written:
                print("%s differs from tools/front-screens/%s" % (target, generator))
                status = 1
        else:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(written, encoding="utf-8")
    return status
