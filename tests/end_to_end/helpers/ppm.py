"""Reading the screenshots that the tests take: 8-bit PPM images, and the
relative luminance of their pixels (WCAG's)."""

import sys


def read_ppm(path):
    with open(path, "rb") as image:
        data = image.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    magic, width, height, most = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or most != 255:
        sys.exit("FAIL: %s is no 8-bit PPM" % path)
    pixels = data[position + 1:]
    return width, height, lambda x, y: tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3])


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
