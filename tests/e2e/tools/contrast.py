"""Contrast ratios (WCAG 2.1) read from a screenshot.

  contrast.py text PNG X Y W H   the text in the area against its ground (the area's commonest
                                 colour): the colour of the area that stands out most from it
  contrast.py mark PNG X Y W H   the same for a mark (a thumb, an edge) on its ground: the darkest
                                 or lightest colour of the area against the commonest
  contrast.py pair PNG X1 Y1 X2 Y2   two pixels
Prints the ratio with two decimals."""
import collections
import subprocess
import sys


def pixels(png, x, y, w, h):
    dump = subprocess.run(["convert", png, "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "txt:-"],
                          check=True, capture_output=True, text=True).stdout
    found = []
    for line in dump.splitlines()[1:]:
        colour = line.split("#", 1)[1][:6]
        found.append(tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4)))
    return found


def luminance(rgb):
    def channel(v):
        c = v / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def main():
    mode, png, *numbers = sys.argv[1:]
    n = [int(v) for v in numbers]
    if mode == "pair":
        a, b = pixels(png, n[0], n[1], 1, 1)[0], pixels(png, n[2], n[3], 1, 1)[0]
        print(f"{ratio(a, b):.2f}")
        return
    area = pixels(png, *n)
    ground = collections.Counter(area).most_common(1)[0][0]
    print(f"{max(ratio(p, ground) for p in area):.2f}")


main()
