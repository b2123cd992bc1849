"""Whether a window's _NET_WM_ICON holds the program's icon: each size
the window carries is the PNG of that size, pixel by pixel, as 0xAARRGGBB
(not premultiplied), read with ImageMagick.

Usage: xprop -notype -len 1000000 -id WINDOW 32c _NET_WM_ICON | icon_matches.py ICON_FOLDER
  ICON_FOLDER  data/icons/hicolor, with SIZExSIZE/apps/keychanges.png
"""

import re
import subprocess
import sys

words = [int(w) for w in re.findall(r"-?\d+", sys.stdin.read().split("=", 1)[-1])]
folder = sys.argv[1]
sizes = []
while words:
    width, height = words[0], words[1]
    pixels = words[2:2 + width * height]
    words = words[2 + width * height:]
    png = "%s/%dx%d/apps/keychanges.png" % (folder, width, height)
    rgba = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True,
                          capture_output=True).stdout
    if len(rgba) != width * height * 4 or len(pixels) != width * height:
        sys.exit("FAIL: the %dx%d icon is cut short" % (width, height))
    for i, pixel in enumerate(pixels):
        r, g, b, a = rgba[i * 4:i * 4 + 4]
        wanted = a << 24 | r << 16 | g << 8 | b
        if pixel & 0xFFFFFFFF != wanted:
            sys.exit("FAIL: the %dx%d icon's pixel %d,%d is 0x%08x, not 0x%08x" % (
                width, height, i % width, i // width, pixel & 0xFFFFFFFF, wanted))
    sizes.append("%dx%d" % (width, height))
if not sizes:
    sys.exit("FAIL: the window carries no icon")
print("icons as their PNGs: " + " ".join(sizes))
