"""Drawing helpers: SVG shapes rendered by rsvg-convert, text and compositing by Pillow."""

import os
import random
import subprocess

from PIL import Image, ImageDraw, ImageFilter, ImageFont

PURPLE = "#351e5f"
PURPLE_RGB = (53, 30, 95)
WHITE = "#ffffff"

FONT_DIR = "/usr/share/fonts/opentype/mplus"
FONT_BLACK = os.path.join(FONT_DIR, "Mplus1-Black.otf")
FONT_BOLD = os.path.join(FONT_DIR, "Mplus1-ExtraBold.otf")


class Svg:
    """An SVG document assembled from snippets; gradient ids are unique per document."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next_id = 0

    def _id(self, prefix):
        self._next_id += 1
        return "%s%d" % (prefix, self._next_id)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """Linear gradient; stops are (offset, colour[, opacity]). user=(x1,y1,x2,y2) in pixels."""
        gid = self._id("l")
        if user:
            attrs = 'gradientUnits="userSpaceOnUse" x1="%g" y1="%g" x2="%g" y2="%g"' % user
        else:
            attrs = 'x1="%g" y1="%g" x2="%g" y2="%g"' % (x1, y1, x2, y2)
        self.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (gid, attrs, _stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.defs.append('<radialGradient id="%s"%s cx="%g" cy="%g" r="%g" fx="%g" fy="%g">%s</radialGradient>'
                         % (gid, units, cx, cy, r, fx, fy, _stops(stops)))
        return "url(#%s)" % gid

    def blur(self, deviation):
        fid = self._id("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, deviation))
        return "url(#%s)" % fid

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
        return "url(#%s)" % cid

    def add(self, *snippets):
        self.body.extend(snippets)
        return self

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.width, self.height, self.width, self.height,
                                              "".join(self.defs), "".join(self.body)))

    def render(self):
        out = subprocess.run(["rsvg-convert", "--format=png"], input=self.text().encode(),
                             stdout=subprocess.PIPE, check=True).stdout
        path = _scratch_png(out)
        with Image.open(path) as im:
            im.load()
            img = im.convert("RGBA")
        os.remove(path)
        return img


def _scratch_png(data):
    import tempfile
    fd, path = tempfile.mkstemp(suffix=".png")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    return path


def _stops(stops):
    parts = []
    for s in stops:
        opacity = s[2] if len(s) > 2 else 1
        parts.append('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % (s[0], s[1], opacity))
    return "".join(parts)


def attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
    out = []
    out.append('fill="%s"' % (fill if fill else "none"))
    if stroke:
        out.append('stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw or 1))
    if opacity is not None:
        out.append('opacity="%g"' % opacity)
    if extra:
        out.append(extra)
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" ry="%g" %s/>' % (x, y, w, h, r, r, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def poly(points, **kw):
    return '<polygon points="%s" %s/>' % (" ".join("%g,%g" % p for p in points), attrs(**kw))


def polyline(points, **kw):
    return '<polyline points="%s" %s/>' % (" ".join("%g,%g" % p for p in points), attrs(**kw))


def group(content, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s %s>%s</g>" % (t, extra, "".join(content) if isinstance(content, (list, tuple)) else content)


def smooth_path(points, closed=False):
    """Catmull-Rom spline through the points as an SVG path."""
    pts = list(points)
    n = len(pts)
    if n < 3:
        return "M" + " L".join("%g,%g" % p for p in pts)
    d = ["M%.2f,%.2f" % pts[0]]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        d.append("C%.2f,%.2f %.2f,%.2f %.2f,%.2f" % (c1 + c2 + p2))
    if closed:
        d.append("Z")
    return " ".join(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90, round_frac=0.22):
    """A star whose tips and valleys are softened with quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(pts)
    d = []
    for i in range(m):
        p = pts[i]
        prev = pts[i - 1]
        nxt = pts[(i + 1) % m]
        a = (p[0] + (prev[0] - p[0]) * round_frac, p[1] + (prev[1] - p[1]) * round_frac)
        b = (p[0] + (nxt[0] - p[0]) * round_frac, p[1] + (nxt[1] - p[1]) * round_frac)
        d.append(("M" if i == 0 else "L") + "%.2f,%.2f" % a)
        d.append("Q%.2f,%.2f %.2f,%.2f" % (p[0], p[1], b[0], b[1]))
    d.append("Z")
    return " ".join(d)


# --- Pillow side -----------------------------------------------------------

_font_cache = {}


def font(size, path=FONT_BLACK):
    key = (path, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(path, size)
    return _font_cache[key]


def draw_text(img, xy, text, size, fill=WHITE, stroke=PURPLE, stroke_width=0, anchor="mm",
              shadow=None, font_path=FONT_BLACK, spacing=4):
    """Draws text onto img (RGBA) in place; shadow = (dx, dy, colour) drawn under the text."""
    f = font(size, font_path)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    if shadow:
        dx, dy, col = shadow
        d.multiline_text((xy[0] + dx, xy[1] + dy), text, font=f, fill=col, anchor=anchor, align="center",
                         stroke_width=stroke_width, stroke_fill=col, spacing=spacing)
    d.multiline_text(xy, text, font=f, fill=fill, anchor=anchor, align="center",
                     stroke_width=stroke_width, stroke_fill=stroke, spacing=spacing)
    img.alpha_composite(layer)
    return img


def text_width(text, size, font_path=FONT_BLACK, stroke_width=0):
    f = font(size, font_path)
    box = f.getbbox(text, stroke_width=stroke_width)
    return box[2] - box[0]


def fit_text_size(text, size, max_width, font_path=FONT_BLACK, stroke_width=0):
    while size > 8 and text_width(text, size, font_path, stroke_width) > max_width:
        size -= 1
    return size


def shadow_of(img, blur=4, alpha=0.35, color=(30, 10, 50)):
    """A soft shadow image of img's alpha (same size)."""
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(blur))
    a = a.point(lambda v: int(v * alpha))
    sh = Image.new("RGBA", img.size, color + (0,))
    sh.putalpha(a)
    return sh


def with_shadow(img, dx=0, dy=4, blur=4, alpha=0.35):
    """img over its own soft shadow, moved by (dx, dy); the canvas keeps img's size."""
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    paste(out, shadow_of(img, blur, alpha), dx, dy)
    out.alpha_composite(img)
    return out


def paste(dst, src, x, y):
    """Alpha-composites src onto dst with its top-left at (x, y); parts outside dst are dropped."""
    x, y = int(round(x)), int(round(y))
    sx, sy = max(0, -x), max(0, -y)
    w = min(src.width - sx, dst.width - max(0, x))
    h = min(src.height - sy, dst.height - max(0, y))
    if w <= 0 or h <= 0:
        return dst
    dst.alpha_composite(src.crop((sx, sy, sx + w, sy + h)), (max(0, x), max(0, y)))
    return dst




def grey_out(img, lighten=0.25):
    """Desaturated, slightly lighter copy with the same alpha (disabled buttons)."""
    rgb = img.convert("RGB").convert("L").convert("RGB")
    rgb = Image.blend(rgb, Image.new("RGB", img.size, (235, 235, 240)), lighten)
    out = rgb.convert("RGBA")
    out.putalpha(img.getchannel("A"))
    return out


def value_noise(width, height, cell, seed, lo=0, hi=255):
    """Smooth greyscale noise: random values on a coarse grid, scaled up bicubically."""
    rng = random.Random(seed)
    gw = max(2, width // cell + 3)
    gh = max(2, height // cell + 3)
    data = bytes(rng.randint(lo, hi) for _ in range(gw * gh))
    small = Image.frombytes("L", (gw, gh), data)
    big = small.resize((gw * cell, gh * cell), Image.BICUBIC)
    return big.crop((cell, cell, cell + width, cell + height))


def tinted(noise, dark, light):
    """Maps a greyscale image onto a colour ramp from dark to light (RGB tuples)."""
    r = noise.point(lambda v: int(dark[0] + (light[0] - dark[0]) * v / 255))
    g = noise.point(lambda v: int(dark[1] + (light[1] - dark[1]) * v / 255))
    b = noise.point(lambda v: int(dark[2] + (light[2] - dark[2]) * v / 255))
    return Image.merge("RGB", (r, g, b))






def save_png(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.convert("RGBA")
    if img.getchannel("A").getextrema() == (255, 255):
        img = img.convert("RGB")
    img.save(path, format="PNG", optimize=True)
    subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", path], check=True)


def save_jpg(img, path, quality=84):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="JPEG", quality=quality, optimize=True, subsampling=2)


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(v))) for v in c[:3])


def mix(a, b, t):
    """Blend two colours given as hex strings; returns hex."""
    ca, cb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(3)))


def darker(c, t=0.25):
    return mix(c, "#1a0a30", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)
