"""Cases of the layer check, each on a small tree written to a temporary folder."""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "layers"))
import check_layers  # noqa: E402


def run_on(files, known=None):
    """Writes the files ({path: text}) under a new root, runs the check; answers (status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        args = [root]
        if known is not None:
            listing = os.path.join(root, "known.txt")
            with open(listing, "w", encoding="utf-8") as out:
                out.write(known)
            args += ["--known", listing]
        output = io.StringIO()
        with contextlib.redirect_stdout(output):
            status = check_layers.main(args)
        return status, output.getvalue()


class LayerCheckTest(unittest.TestCase):
    def test_includes_that_run_down_or_sideways_pass(self):
        status, output = run_on({
            "src/ui/Menu.h": '#include "src/input/InputFlag.h"\n#include "src/state/Memory.h"\n',
            "src/flow/Director.cpp": '#include "src/minigames/Drinks.h"\n#include "engine/core/Object.h"\n',
            "engine/render/Camera.cpp": '#include "engine/core/Object.h"\n#include <SDL.h>\n',
            "app/main.cpp": '#include "src/flow/Director.h"\n',
        })
        self.assertEqual(status, 0, output)

    def test_each_kind_of_backward_include_fails_and_is_named(self):
        cases = {
            "a lower game layer": ("src/state/Memory.h", '#include "src/puzzles/Chase.h"\n'),
            "the game from the engine": ("engine/core/Scene.cpp", '#include "src/state/Memory.h"\n'),
            "a higher engine folder": ("engine/platform/Log.cpp", '#include "engine/core/Engine.h"\n'),
            "the executable": ("src/flow/Game.cpp", '#include "app/Runner.h"\n'),
            "a spaced directive": ("src/ui/Menu.cpp", '  #  include "src/flow/SceneManager.h"\n'),
        }
        for what, (path, text) in cases.items():
            with self.subTest(what):
                status, output = run_on({path: text})
                self.assertEqual(status, 1, output)
                self.assertIn(path + ": includes", output)

    def test_a_folder_without_a_layer_fails(self):
        status, output = run_on({"src/gadgets/Thing.h": "#pragma once\n"})
        self.assertEqual(status, 1)
        self.assertIn("src/gadgets", output)

    def test_a_known_include_passes_until_it_is_gone(self):
        tree = {"src/ui/Menu.cpp": '#include "src/flow/SceneManager.h"\n'}
        status, output = run_on(tree, known="src/ui/Menu.cpp -> src/flow/SceneManager.h  # waits\n")
        self.assertEqual(status, 0, output)
        status, output = run_on({"src/ui/Menu.cpp": "\n"},
                                known="src/ui/Menu.cpp -> src/flow/SceneManager.h\n")
        self.assertEqual(status, 1)
        self.assertIn("no longer there", output)


if __name__ == "__main__":
    unittest.main()
