"""Supersampled drawing surface for the sprite and tile artwork.

Everything is drawn at SS times the final size on masks (mode "L") and paints
(mode "RGBA"), then box-filtered down, which gives clean anti-aliased edges.
Coordinates are in final pixels (floats), y grows downwards.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageMath

SS = 4


# --- colours -------------------------------------------------------------

def rgb(c):
    """'#rrggbb' or a tuple -> (r, g, b)."""
    if isinstance(c, str):
        c = c.lstrip("#")
        return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(int(v) for v in c[:3])


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def outline_of(c):
    """The outline colour that goes with a fill: a deep, saturated shade."""
    r, g, b = rgb(c)
    return darker((r * 0.9, g * 0.8, b * 0.9), 0.62)


# --- geometry ------------------------------------------------------------

def rotate_points(points, angle_deg, cx, cy):
    a = math.radians(angle_deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca)
            for x, y in points]


def regular_polygon(cx, cy, r, n, start_deg=-90.0):
    return [(cx + r * math.cos(math.radians(start_deg + 360.0 * i / n)),
             cy + r * math.sin(math.radians(start_deg + 360.0 * i / n))) for i in range(n)]


def star_points(cx, cy, r_out, r_in, n, start_deg=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start_deg + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Canvas:
    """One picture being drawn; `image()` gives the final straight-alpha RGBA."""

    def __init__(self, w=59, h=59, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.size = (w * ss, h * ss)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))
        self._xy = None

    # coordinate maps for the gradients, built on first use
    def _coords(self):
        if self._xy is None:
            W, H = self.size
            x = Image.new("F", (W, 1))
            x.putdata([(i + 0.5) / self.ss for i in range(W)])
            y = Image.new("F", (1, H))
            y.putdata([(i + 0.5) / self.ss for i in range(H)])
            self._xy = (x.resize(self.size, Image.NEAREST), y.resize(self.size, Image.NEAREST))
        return self._xy

    def _s(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    # --- masks -----------------------------------------------------------
    def mask(self):
        return Image.new("L", self.size, 0)

    def ellipse(self, cx, cy, rx, ry):
        m = self.mask()
        s = self.ss
        ImageDraw.Draw(m).ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse(cx, cy, r, r)

    def poly(self, pts):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self._s(pts), fill=255)
        return m

    def rect(self, x0, y0, x1, y1):
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def rrect(self, x0, y0, x1, y1, r):
        m = self.mask()
        s = self.ss
        r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        ImageDraw.Draw(m).rounded_rectangle((x0 * s, y0 * s, x1 * s, y1 * s), radius=r * s, fill=255)
        return m

    def line(self, pts, width, round_ends=True):
        m = self.mask()
        d = ImageDraw.Draw(m)
        sp = self._s(pts)
        w = width * self.ss
        d.line(sp, fill=255, width=max(1, int(round(w))), joint="curve")
        if round_ends:
            for x, y in (sp[0], sp[-1]):
                d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=255)
        return m

    def arc(self, cx, cy, r, a0, a1, width):
        m = self.mask()
        s = self.ss
        ImageDraw.Draw(m).arc(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), a0, a1,
                              fill=255, width=max(1, int(round(width * s))))
        return m

    def pie(self, cx, cy, r, a0, a1):
        m = self.mask()
        s = self.ss
        ImageDraw.Draw(m).pieslice(((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s), a0, a1, fill=255)
        return m

    @staticmethod
    def union(*ms):
        out = ms[0]
        for m in ms[1:]:
            out = ImageChops.lighter(out, m)
        return out

    @staticmethod
    def inter(a, b):
        return ImageChops.multiply(a, b)

    @staticmethod
    def sub(a, b):
        return ImageChops.subtract(a, b)

    def shift(self, m, dx, dy):
        return shift_image(m, dx * self.ss, dy * self.ss)

    def grow(self, m, d):
        """Dilate by about d pixels with rounded corners."""
        sigma = d * self.ss / 2.0
        b = m.filter(ImageFilter.GaussianBlur(sigma))
        return b.point(lambda v: 0 if v < 3 else (255 if v > 13 else (v - 3) * 25))

    def soften(self, m, r):
        return m.filter(ImageFilter.GaussianBlur(r * self.ss))

    @staticmethod
    def scale_mask(m, k):
        return m.point(lambda v: int(v * k))

    # --- paints ----------------------------------------------------------
    def solid(self, c, a=255):
        return Image.new("RGBA", self.size, rgb(c) + (a,))

    def _ramp(self, t, stops):
        """t (mode "F", 0..1) through colour stops [(pos, colour[, alpha]), ...]."""
        L = ImageMath.eval('convert(min(max(t*255.0,0.0),255.0),"L")', t=t)
        lut = [[], [], [], []]
        for i in range(256):
            v = i / 255.0
            j = 0
            while j < len(stops) - 2 and v > stops[j + 1][0]:
                j += 1
            p0, p1 = stops[j], stops[j + 1]
            span = p1[0] - p0[0]
            k = 0.0 if span <= 0 else min(1.0, max(0.0, (v - p0[0]) / span))
            c = mix(p0[1], p1[1], k)
            a0 = p0[2] if len(p0) > 2 else 255
            a1 = p1[2] if len(p1) > 2 else 255
            for ch in range(3):
                lut[ch].append(c[ch])
            lut[3].append(int(round(a0 + (a1 - a0) * k)))
        return Image.merge("RGBA", [L.point(lut[ch]) for ch in range(4)])

    def linear(self, x0, y0, x1, y1, stops):
        X, Y = self._coords()
        dx, dy = x1 - x0, y1 - y0
        l2 = dx * dx + dy * dy or 1.0
        t = ImageMath.eval("((x-a)*c+(y-b)*d)/e", x=X, y=Y, a=float(x0), b=float(y0),
                           c=float(dx), d=float(dy), e=float(l2))
        return self._ramp(t, stops)

    def radial(self, cx, cy, r, stops, ry=None):
        X, Y = self._coords()
        ry = ry or r
        t = ImageMath.eval("(((x-a)/c)**2+((y-b)/d)**2)**0.5", x=X, y=Y, a=float(cx), b=float(cy),
                           c=float(r), d=float(ry))
        return self._ramp(t, stops)

    def angular(self, cx, cy, stops, phase=0.0):
        """Paint varying with the angle around (cx, cy); t = 0..1 over a turn."""
        W, H = self.size
        px = Image.new("F", self.size)
        data = []
        s = self.ss
        for j in range(H):
            yy = (j + 0.5) / s - cy
            for i in range(W):
                xx = (i + 0.5) / s - cx
                data.append(((math.atan2(yy, xx) / (2 * math.pi)) + phase) % 1.0)
        px.putdata(data)
        return self._ramp(px, stops)

    # --- drawing ---------------------------------------------------------
    def paint(self, mask, paint, opacity=1.0):
        if not isinstance(paint, Image.Image):
            paint = self.solid(paint)
        layer = paint.copy()
        a = ImageChops.multiply(paint.getchannel("A"), mask)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity))
        layer.putalpha(a)
        self.img = Image.alpha_composite(self.img, layer)

    def erase(self, mask):
        a = ImageChops.subtract(self.img.getchannel("A"), mask)
        self.img.putalpha(a)

    def shape(self, mask, fill, outline=None, width=1.5, bevel=0.45, gloss=0.0, shade=0.35):
        """A filled part with outline, top-left rim light and bottom-right shade."""
        base = fill if not isinstance(fill, Image.Image) else None
        if outline is not False:
            oc = outline if outline is not None else outline_of(base if base else (90, 90, 90))
            self.paint(self.grow(mask, width), oc)
        if base is not None:
            fill = self._bbox_linear(mask, base)
        self.paint(mask, fill)
        if shade:
            dark = self.sub(mask, self.shift(mask, -1.2, -1.6))
            self.paint(self.soften(dark, 0.4), (20, 10, 40), shade)
        if bevel:
            light = self.sub(mask, self.shift(mask, 1.0, 1.3))
            self.paint(self.inter(self.soften(light, 0.3), mask), (255, 255, 255), bevel)
        if gloss:
            self.gloss(mask, gloss)

    def _bbox_linear(self, mask, base):
        bb = mask.getbbox()
        if not bb:
            return self.solid(base)
        y0, y1 = bb[1] / self.ss, bb[3] / self.ss
        return self.linear(0, y0, 0, y1, [(0.0, lighter(base, 0.22)), (0.55, base), (1.0, darker(base, 0.22))])

    def gloss(self, mask, strength=0.5):
        """A soft white sheen over the upper part of a shape."""
        bb = mask.getbbox()
        if not bb:
            return
        x0, y0, x1, y1 = (v / self.ss for v in bb)
        w, h = x1 - x0, y1 - y0
        g = self.ellipse(x0 + w * 0.42, y0 + h * 0.22, w * 0.36, h * 0.2)
        self.paint(self.inter(self.soften(g, 0.6), mask), (255, 255, 255), strength)

    def shadow(self, mask, dx=0.0, dy=1.5, blur=1.2, opacity=0.35):
        self.paint(self.soften(self.shift(mask, dx, dy), blur), (10, 5, 25), opacity)

    def paste(self, other, opacity=1.0):
        """Draw another hi-res picture (same size) over this one."""
        if opacity < 1.0:
            other = other.copy()
            other.putalpha(other.getchannel("A").point(lambda v: int(v * opacity)))
        self.img = Image.alpha_composite(self.img, other)

    def image(self):
        return downsample(self.img, self.ss)


def downsample(img, ss=SS):
    return img.convert("RGBa").reduce(ss).convert("RGBA")


def transform_hires(img, angle_deg=0.0, scale=1.0, dx=0.0, dy=0.0, ss=SS):
    """Rotate (clockwise positive) and scale a hi-res picture about its centre, then move it."""
    W, H = img.size
    out = img.convert("RGBa")
    if scale != 1.0:
        sw, sh = max(1, int(round(W * scale))), max(1, int(round(H * scale)))
        out = out.resize((sw, sh), Image.BICUBIC)
        canvas = Image.new("RGBa", (W, H), (0, 0, 0, 0))
        canvas.paste(out, ((W - sw) // 2, (H - sh) // 2))
        out = canvas
    if angle_deg:
        out = out.rotate(-angle_deg, resample=Image.BICUBIC)
    return shift_image(out, dx * ss, dy * ss).convert("RGBA")


def shift_image(img, dx, dy):
    """Move a picture by whole hi-res pixels; what leaves the frame is lost."""
    dx, dy = int(round(dx)), int(round(dy))
    if not dx and not dy:
        return img
    out = Image.new(img.mode, img.size, 0)
    out.paste(img, (dx, dy))
    return out
