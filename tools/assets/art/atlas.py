"""Packs frames into one atlas picture and writes the matching sprite-frame list.

The list is the XML property list of texture packers, format 2. Frames are not
trimmed. An atlas packed `rotated` stores every frame turned 90 degrees clockwise;
its "frame" rectangle still gives the unturned width and height.
"""

import plistlib

from PIL import Image

PAD = 2


def _pot(v):
    p = 1
    while p < v:
        p *= 2
    return p


def layout(count, w, h):
    """Smallest power-of-two atlas (W >= H) that holds `count` cells of w x h."""
    cw, ch = w + PAD, h + PAD
    best = None
    for H in (_pot(ch + PAD) * 2 ** k for k in range(8)):
        for W in (_pot(cw + PAD) * 2 ** k for k in range(8)):
            if W < H:
                continue
            cols, rows = (W - PAD) // cw, (H - PAD) // ch
            if cols * rows >= count and (best is None or W * H < best[0] * best[1]
                                         or (W * H == best[0] * best[1] and W - H < best[0] - best[1])):
                best = (W, H, cols)
    return best


def pack(frames, texture_name, rotated=False):
    """frames: list of (name, image). Returns (atlas image, plist bytes)."""
    w, h = frames[0][1].size
    W, H, cols = layout(len(frames), w, h)
    atlas = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    entries = {}
    for k, (name, img) in enumerate(frames):
        assert img.size == (w, h), name
        x = PAD + (k % cols) * (w + PAD)
        y = PAD + (k // cols) * (h + PAD)
        if rotated:
            atlas.paste(img.transpose(Image.ROTATE_270), (x, y))
        else:
            atlas.paste(img, (x, y))
        entries[name] = {
            "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
            "offset": "{0,0}",
            "rotated": bool(rotated),
            "sourceColorRect": "{{0,0},{%d,%d}}" % (w, h),
            "sourceSize": "{%d,%d}" % (w, h),
        }
    doc = {
        "frames": entries,
        "metadata": {"format": 2, "size": "{%d,%d}" % (W, H), "textureFileName": texture_name},
    }
    return atlas, plistlib.dumps(doc, fmt=plistlib.FMT_XML, sort_keys=True)


def parse_rect(s):
    nums = [int(v) for v in s.replace("{", " ").replace("}", " ").replace(",", " ").split()]
    return nums


def read_frame(atlas, info):
    """The upright picture of one frame from its atlas."""
    x, y, w, h = parse_rect(info["frame"])
    if info["rotated"]:
        return atlas.crop((x, y, x + h, y + w)).transpose(Image.ROTATE_90)
    return atlas.crop((x, y, x + w, y + h))


