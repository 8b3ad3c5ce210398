"""Enciphered textures (.qtex) through the engine's own texcrypt tool.

The cipher and its key belong to the build: texcrypt is built with the key of
the CMake setting QUARVO_TEXTURE_KEY, so the files it writes are the ones the
game of that build can read.
"""

import os
import subprocess
import tempfile

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SUFFIX = ".qtex"


def find_tool(explicit=None):
    """The texcrypt program: the given path, $QUARVO_TEXCRYPT, or build/texcrypt."""
    for path in (explicit, os.environ.get("QUARVO_TEXCRYPT"), os.path.join(ROOT, "build", "texcrypt")):
        if path and os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    return None


def encipher(tool, image, out_path):
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "atlas.png")
        image.save(png, format="PNG")
        subprocess.run([tool, png, out_path], check=True, stdout=subprocess.DEVNULL)
    os.chmod(out_path, 0o644)


def load(path, tool):
    """A picture from a PNG, a JPEG or an enciphered texture (needs the tool)."""
    if not path.endswith(SUFFIX):
        return Image.open(path).convert("RGBA")
    if tool is None:
        raise RuntimeError("%s is enciphered: build texcrypt (cmake --build build --target texcrypt) "
                           "or pass --texcrypt" % path)
    with tempfile.TemporaryDirectory() as tmp:
        png = os.path.join(tmp, "plain.png")
        subprocess.run([tool, "--decode", path, png], check=True, stdout=subprocess.DEVNULL)
        return Image.open(png).convert("RGBA")
