#!/usr/bin/env python3
# Draws the quick reference's pictures as SVG files: the world map with its sixteen cities,
# the flags, the month titles and button icons, the calendar and currency pictures, the about
# picture and the program icon. Run it from this folder after changing a drawing; the SVG files
# it writes are kept in the tree, so a build does not need Python.
import math
import os

from world_outline import LANDS

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "bitmaps")

# Dialog units to pixels, as the pages lay themselves out.
DU_X, DU_Y = 1.5, 1.625
MAP_LEFT, MAP_TOP, MAP_RIGHT, MAP_BOTTOM = 6, 7, 293, 145
MAP_W = round((MAP_RIGHT - MAP_LEFT) * DU_X)
MAP_H = round((MAP_BOTTOM - MAP_TOP) * DU_Y)

# The cities: longitude, latitude and the top-left corner of their button (dialog units).
CITIES = [(-0.1, 51.5, 136, 36), (2.35, 48.86, 140, 43), (31.2, 30.0, 179, 64), (37.6, 55.75, 162, 40),
          (67.0, 24.86, 195, 60), (100.5, 13.75, 223, 74), (114.2, 22.3, 235, 66), (139.7, 35.7, 250, 56),
          (151.2, -33.87, 259, 117), (174.8, -41.3, 281, 122), (-157.9, 21.3, 10, 70), (-118.2, 34.05, 47, 64),
          (-105, 39.74, 55, 56), (-87.6, 41.88, 62, 46), (-74, 40.7, 80, 47), (-43.2, -22.9, 95, 111)]


def fit(xs, ys):
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    b = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
    return b, my - b * mx


# A linear projection fitted to the buttons, then bent smoothly so that every city lies under
# the centre of its button.
BX, AX = fit([c[0] for c in CITIES], [c[2] + 4 for c in CITIES])
BY, AY = fit([c[1] for c in CITIES], [c[3] + 4 for c in CITIES])
RESIDUALS = [((BX * lon + AX, BY * lat + AY), (bx + 4 - (BX * lon + AX), by + 4 - (BY * lat + AY)))
             for lon, lat, bx, by in CITIES]


def project(lon, lat):
    x, y = BX * lon + AX, BY * lat + AY
    wsum, dx, dy = 1 / 900.0, 0.0, 0.0
    for (cx, cy), (rx, ry) in RESIDUALS:
        w = 1.0 / ((x - cx) ** 2 + (y - cy) ** 2 + 16)
        wsum += w
        dx += w * rx
        dy += w * ry
    x, y = x + dx / wsum * (1 - 1 / 900.0 / wsum), y + dy / wsum * (1 - 1 / 900.0 / wsum)
    return (x - MAP_LEFT) * DU_X, (y - MAP_TOP) * DU_Y


def ring_path(ring, shift=0):
    pts = [project(lon + shift, lat) for lon, lat in ring]
    return "M" + " L".join("%.1f,%.1f" % p for p in pts) + " Z"


def write(name, svg):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(svg)


def world_map():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (MAP_W, MAP_H, MAP_W, MAP_H),
             '<defs><linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#9cc9e8"/><stop offset="1" stop-color="#6fa8d6"/></linearGradient></defs>',
             '<rect width="%d" height="%d" fill="url(#sea)"/>' % (MAP_W, MAP_H)]
    # Graticule every 30 degrees.
    grid = []
    for lon in range(-150, 200, 30):
        grid.append("M%.1f,0 L%.1f,%d" % (project(lon, 0)[0], project(lon, 0)[0], MAP_H))
    for lat in range(-60, 90, 30):
        y = project(0, lat)[1]
        grid.append("M0,%.1f L%d,%.1f" % (y, MAP_W, y))
    parts.append('<path d="%s" stroke="#ffffff" stroke-opacity="0.35" stroke-width="0.6" fill="none"/>'
                 % " ".join(grid))
    land = []
    for ring in LANDS:
        land.append(ring_path(ring))
        # Land west of the map's left edge comes back on its right.
        if min(lon for lon, _ in ring) < -150 and ring is not LANDS[-1]:
            land.append(ring_path(ring, 360))
    parts.append('<path d="%s" fill="#d9e8b0" stroke="#6d8a4a" stroke-width="0.8" stroke-linejoin="round"/>'
                 % " ".join(land))
    parts.append('<rect x="0.5" y="0.5" width="%d" height="%d" fill="none" stroke="#3f6e96"/>' % (MAP_W - 1, MAP_H - 1))
    parts.append("</svg>\n")
    write("329.svg", "\n".join(parts))


# Flags, 48 × 32.
def flag(name, body):
    write(name, '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32" viewBox="0 0 48 32">\n%s\n'
          '<rect x="0.5" y="0.5" width="47" height="31" fill="none" stroke="#555"/>\n</svg>\n' % body)


def star(cx, cy, r, colour, points=5, inner=0.4, rotation=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rotation + i * 180.0 / points)
        pts.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s"/>' % (" ".join(pts), colour)


UNION_JACK = ('<rect width="48" height="32" fill="#012169"/>'
              '<path d="M0,0 L48,32 M48,0 L0,32" stroke="#fff" stroke-width="6.4"/>'
              '<path d="M0,0 L48,32 M48,0 L0,32" stroke="#c8102e" stroke-width="2.2"/>'
              '<path d="M24,0 V32 M0,16 H48" stroke="#fff" stroke-width="10.6"/>'
              '<path d="M24,0 V32 M0,16 H48" stroke="#c8102e" stroke-width="6.4"/>')
CANTON_JACK = '<g transform="scale(0.5)">%s</g>' % UNION_JACK


def flags():
    flag("170.svg", '<rect width="48" height="32" fill="#fff"/><circle cx="24" cy="16" r="9.6" fill="#bc002d"/>')
    flag("171.svg", '<rect width="48" height="32" fill="#012169"/>' + CANTON_JACK + star(12, 24, 4.2, "#fff", 7, 0.45)
         + star(36, 26, 2.2, "#fff", 7, 0.45) + star(31, 14, 2.2, "#fff", 7, 0.45) + star(36, 6, 2.2, "#fff", 7, 0.45)
         + star(41, 12.5, 2.2, "#fff", 7, 0.45) + star(38.5, 17, 1.2, "#fff", 5))
    flag("172.svg", '<rect width="48" height="32" fill="#a51931"/><rect y="5.33" width="48" height="21.33" fill="#f4f5f8"/>'
         '<rect y="10.67" width="48" height="10.67" fill="#2d2a4a"/>')
    flag("173.svg", '<rect width="48" height="32" fill="#009c3b"/><polygon points="24,3.5 44,16 24,28.5 4,16" fill="#ffdf00"/>'
         '<circle cx="24" cy="16" r="7.2" fill="#002776"/>'
         '<path d="M17.2,14.4 Q24,12.8 30.9,17.4" stroke="#fff" stroke-width="1.3" fill="none"/>')
    flag("174.svg", '<rect width="48" height="32" fill="#000"/><rect width="48" height="21.33" fill="#fff"/>'
         '<rect width="48" height="10.67" fill="#ce1126"/>'
         '<path d="M24,12.2 L26.6,14.2 L26,19.4 L24,20.6 L22,19.4 L21.4,14.2 Z" fill="#c09300"/>')
    flag("175.svg", '<rect width="48" height="32" fill="#ef4135"/><rect width="32" height="32" fill="#fff"/>'
         '<rect width="16" height="32" fill="#0055a4"/>')
    flag("176.svg", '<rect width="48" height="32" fill="#de2910"/>' + star(8, 8, 4.8, "#ffde00")
         + star(16, 3.2, 1.6, "#ffde00", rotation=-50) + star(19.2, 6.4, 1.6, "#ffde00", rotation=-70)
         + star(19.2, 11.2, 1.6, "#ffde00", rotation=-90) + star(16, 14.4, 1.6, "#ffde00", rotation=-110))
    nz = ''.join(star(x, y, r + 0.8, "#fff") + star(x, y, r, "#c8102e") for x, y, r in
                 [(36, 26.5, 2.3), (31, 14.5, 2), (36.5, 6, 1.9), (41.5, 12.5, 2)])
    flag("177.svg", '<rect width="48" height="32" fill="#012169"/>' + CANTON_JACK + nz)
    flag("178.svg", '<rect width="48" height="32" fill="#01411c"/><rect width="12" height="32" fill="#fff"/>'
         '<circle cx="31" cy="16" r="8" fill="#fff"/><circle cx="33.2" cy="14.2" r="7" fill="#01411c"/>'
         + star(35.5, 12.2, 2.8, "#fff", rotation=-60))
    flag("179.svg", '<rect width="48" height="32" fill="#d52b1e"/><rect width="48" height="21.33" fill="#0039a6"/>'
         '<rect width="48" height="10.67" fill="#fff"/>')
    flag("180.svg", UNION_JACK)
    stripes = ''.join('<rect y="%.3f" width="48" height="2.462" fill="#b22234"/>' % (i * 4.923) for i in range(7))
    stars = ''.join('<circle cx="%.2f" cy="%.2f" r="0.55" fill="#fff"/>' % (1.6 + col * 1.9 + (row % 2) * 0.95, 1.5 + row * 1.6)
                    for row in range(10) for col in range(10 - (row % 2)) if 1.6 + col * 1.9 + (row % 2) * 0.95 < 18.8)
    flag("181.svg", '<rect width="48" height="32" fill="#fff"/>' + stripes
         + '<rect width="19.2" height="17.23" fill="#3c3b6e"/>' + stars)


# Month titles (bitmaps, January to December) and month button icons.
MONTH_TITLES = [245, 244, 248, 241, 249, 247, 246, 242, 252, 251, 250, 243]
MONTH_ICONS = [188, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200]
MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
               "November", "December"]
# A colour for each month's season, and a small sign of it.
MONTH_COLOURS = ["#3a6ea5", "#5b7fb8", "#d8729a", "#e58fb0", "#4f9a48", "#3d8c8c", "#2f8fd0", "#e0862a",
                 "#c9822e", "#b35c2a", "#8c5a3c", "#2e6b4e"]
FULL = "０１２３４５６７８９"


def full_width(n):
    return "".join(FULL[int(d)] for d in str(n))


def month_pictures():
    for m in range(12):
        colour = MONTH_COLOURS[m]
        write("%d.svg" % MONTH_TITLES[m],
              '<svg xmlns="http://www.w3.org/2000/svg" width="168" height="36" viewBox="0 0 168 36">\n'
              '<rect x="0.5" y="0.5" width="167" height="35" rx="6" fill="#ffffff" stroke="%s" stroke-width="1.5"/>\n'
              '<rect x="4" y="4" width="44" height="28" rx="4" fill="%s"/>\n'
              '<text x="26" y="25" font-family="Noto Sans CJK JP, sans-serif" font-size="17" font-weight="bold" '
              'fill="#fff" text-anchor="middle">%s月</text>\n'
              '<text x="106" y="25" font-family="DejaVu Serif, serif" font-size="17" font-style="italic" '
              'fill="%s" text-anchor="middle">%s</text>\n</svg>\n'
              % (colour, colour, full_width(m + 1), colour, MONTH_NAMES[m]))
        write("icon%d.svg" % MONTH_ICONS[m],
              '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
              '<rect x="3" y="5" width="26" height="24" rx="3" fill="#fff" stroke="#555"/>\n'
              '<rect x="3" y="5" width="26" height="7" rx="3" fill="%s"/>\n'
              '<rect x="8" y="2.5" width="2.5" height="6" rx="1" fill="#555"/>'
              '<rect x="21.5" y="2.5" width="2.5" height="6" rx="1" fill="#555"/>\n'
              '<text x="16" y="26" font-family="DejaVu Sans, sans-serif" font-size="13" font-weight="bold" '
              'fill="#333" text-anchor="middle">%d</text>\n</svg>\n' % (colour, m + 1))


def calendar_picture():
    cells = "".join('<rect x="%d" y="%d" width="7" height="6" fill="%s"/>'
                    % (10 + c * 9, 30 + r * 8, "#e06060" if c == 0 else "#6080d0" if c == 6 else "#d8d8d8")
                    for r in range(4) for c in range(7))
    write("266.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="84" height="72" viewBox="0 0 84 72">\n'
          '<rect x="4" y="10" width="72" height="58" rx="5" fill="#fff" stroke="#666" stroke-width="1.5"/>\n'
          '<rect x="4" y="10" width="72" height="15" rx="5" fill="#c0392b"/>\n'
          '<rect x="18" y="4" width="5" height="12" rx="2" fill="#555"/><rect x="57" y="4" width="5" height="12" rx="2" fill="#555"/>\n'
          '<circle cx="70" cy="14" r="11" fill="#f4f4f4" stroke="#1f6fb2" stroke-width="2"/>\n'
          '<path d="M70,6 V14 L75,17" stroke="#1f6fb2" stroke-width="2" fill="none"/>\n%s\n</svg>\n' % cells)


def currency_picture():
    coins = "".join('<circle cx="%d" cy="%d" r="%d" fill="#f3e3a6" stroke="#d4b85a"/>' % (x, y, r)
                    for x, y, r in [(30, 40, 18), (390, 52, 22), (330, 150, 16), (70, 150, 20), (200, 26, 12)])
    write("314.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="440" height="176" viewBox="0 0 440 176">\n'
          '<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">'
          '<stop offset="0" stop-color="#fbf7e9"/><stop offset="1" stop-color="#efe6c4"/></linearGradient></defs>\n'
          '<rect width="440" height="176" fill="url(#g)"/>\n%s\n'
          '<text x="220" y="118" font-family="DejaVu Serif, serif" font-size="84" fill="#e9ddb2" text-anchor="middle">'
          '¥ $ £</text>\n</svg>\n' % coins)


def globe(cx, cy, r):
    return ('<circle cx="%d" cy="%d" r="%d" fill="#6fa8d6" stroke="#2d5f8a" stroke-width="2"/>'
            '<path d="M%d,%d a%d,%d 0 0,0 0,%d M%d,%d a%d,%d 0 0,1 0,%d M%d,%d H%d M%d,%d Q%d,%d %d,%d M%d,%d Q%d,%d %d,%d" '
            'stroke="#dfeffa" stroke-width="1.5" fill="none"/>'
            % (cx, cy, r, cx, cy - r, r // 2, r, 2 * r, cx, cy - r, r // 2, r, 2 * r, cx - r, cy, cx + r,
               cx - r + 4, cy - r // 2, cx, cy - r // 2 - 4, cx + r - 4, cy - r // 2,
               cx - r + 4, cy + r // 2, cx, cy + r // 2 + 4, cx + r - 4, cy + r // 2)
            + '<path d="M%d,%d q6,-8 14,-4 q4,6 -2,12 q-8,2 -12,-8 Z M%d,%d q8,-4 12,4 q-2,8 -10,6 Z" fill="#a8cf7a"/>'
            % (cx - r // 2, cy - r // 4, cx + r // 6, cy + r // 4))


def about_picture():
    write("288.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="320" height="150" viewBox="0 0 320 150">\n'
          '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
          '<stop offset="0" stop-color="#1f4e79"/><stop offset="1" stop-color="#5b9bd5"/></linearGradient></defs>\n'
          '<rect width="320" height="150" fill="url(#sky)"/>\n' + globe(52, 70, 36) + '\n'
          '<text x="212" y="62" font-family="Noto Sans CJK JP, sans-serif" font-size="26" font-weight="bold" '
          'fill="#ffffff" text-anchor="middle">ワールド早見表</text>\n'
          '<text x="212" y="88" font-family="Noto Sans CJK JP, sans-serif" font-size="12" fill="#dbe9f6" '
          'text-anchor="middle">世界時計・度量衡・カレンダー・通貨換算</text>\n'
          '<text x="212" y="128" font-family="DejaVu Sans, sans-serif" font-size="11" fill="#dbe9f6" '
          'text-anchor="middle">vtquickref — Quorel</text>\n</svg>\n')


def program_icon():
    write("icon128.svg", '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
          + globe(28, 30, 24) + '\n<circle cx="46" cy="46" r="14" fill="#fff" stroke="#333" stroke-width="2.5"/>\n'
          '<path d="M46,37 V46 L52,50" stroke="#c0392b" stroke-width="2.5" fill="none" stroke-linecap="round"/>\n</svg>\n')


if __name__ == "__main__":
    world_map()
    flags()
    month_pictures()
    calendar_picture()
    currency_picture()
    about_picture()
    program_icon()
