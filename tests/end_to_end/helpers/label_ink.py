"""Where the ink of a label stands in an area of a screenshot: the dark
pixels of the area, less the lines of a frame or a focus rectangle around
the label (rows and columns whose dark pixels fill 40% of the area or more).
Prints X Y WIDTH HEIGHT of the ink's bounding box in the image, or fails
where the area holds no ink.

Usage: label_ink.py IMAGE.ppm X,Y,WIDTH,HEIGHT
"""

import sys

from ppm import luminance, read_ppm

DARK = 0.2
LINE = 0.4


def main():
    image, area = sys.argv[1], sys.argv[2]
    _, _, pixel = read_ppm(image)
    left, top, width, height = (int(n) for n in area.split(","))
    dark = {(x, y) for y in range(top, top + height) for x in range(left, left + width)
            if luminance(pixel(x, y)) < DARK}
    lines_x = {x for x in range(left, left + width)
               if sum((x, y) in dark for y in range(top, top + height)) >= LINE * height}
    lines_y = {y for y in range(top, top + height)
               if sum((x, y) in dark for x in range(left, left + width)) >= LINE * width}
    ink = [(x, y) for (x, y) in dark if x not in lines_x and y not in lines_y]
    if not ink:
        sys.exit("FAIL: no ink in %s" % area)
    xs, ys = [x for x, _ in ink], [y for _, y in ink]
    print(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)


if __name__ == "__main__":
    main()
