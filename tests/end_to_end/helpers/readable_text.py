"""Whether text in an area of a screenshot can be read: some of its pixels
stand out from what the text is on by at least 4.5:1 (WCAG's contrast
ratio), and what it is on is the colour it should be.

Usage: readable_text.py IMAGE.ppm X,Y,WIDTH,HEIGHT ON
  ON  "plain": the text stands on one colour, the most common one of the
      area, which is also the colour at the image's corner (the window's);
      "face": the text stands on a button's shaded face, whose colours are
      those of the area but for the text's
"""

import sys

from ppm import luminance, read_ppm

READABLE = 4.5


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


width, height, at = read_ppm(sys.argv[1])
x0, y0, w, h = (int(v) for v in sys.argv[2].split(","))
on = sys.argv[3]
area = [at(x, y) for y in range(y0, min(y0 + h, height)) for x in range(x0, min(x0 + w, width))]
if on == "plain":
    # Text is thin strokes: within the bounds of what differs from the
    # window's colour, that colour is still the most common one. A solid
    # bar, or text on a colour of its own, fails.
    ground = at(1, 1)
    inked = [(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w) if at(x, y) != ground]
    if not inked:
        sys.exit("FAIL: nothing is drawn in the area")
    left, right = min(x for x, _ in inked), max(x for x, _ in inked)
    top, bottom = min(y for _, y in inked), max(y for _, y in inked)
    counts = {}
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            counts[at(x, y)] = counts.get(at(x, y), 0) + 1
    common = max(counts, key=counts.get)
    if common != ground:
        sys.exit("FAIL: the text stands on #%02x%02x%02x, not on the window's #%02x%02x%02x"
                 % (common + ground))
    grounds = [ground]
else:
    # The face: the colours of the area's first and last columns, beside
    # the label.
    grounds = sorted({at(x, y) for y in range(y0, y0 + h) for x in (x0, x0 + w - 1)})
area = [at(x, y) for y in range(y0, min(y0 + h, height)) for x in range(x0, min(x0 + w, width))]
best = max(area, key=lambda rgb: min(contrast(rgb, g) for g in grounds))
ratio = min(contrast(best, g) for g in grounds)
if ratio < READABLE:
    sys.exit("FAIL: the text stands out by %.2f:1 at most" % ratio)
print("readable, %.2f:1" % ratio)
