#!/usr/bin/python3
"""screen.py WHAT X Y WIDTH HEIGHT: reads the game's window off the X screen
($DISPLAY), where it stands at X, Y with its frame, WIDTH x HEIGHT, as a
player's eyes would, and prints what it sees:

  client   where the client area stands on the screen and its size:
           "LEFT TOP WIDTH HEIGHT", the bounding box of the window's background
           colour inside the window
  runners  for each lane, the right-most column of its runner, in the client
           area's pixels: "R1 R2 R3 R4"
  purse    the purse's digits, as tesseract reads them
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageGrab, ImageOps

BACKGROUND = (192, 255, 192)
LANE_TOP, LANE_PITCH, RUNNER_ROWS = 8, 48, 23  # rows above each lane's line
RUNNER_START, FINISH_LINE = 30, 472  # right of the bet buttons; the finish line
PURSE_BOX = (136, 192, 240, 250)

what, x, y, width, height = sys.argv[1], *map(int, sys.argv[2:6])
shot = ImageGrab.grab(xdisplay=os.environ["DISPLAY"]).convert("RGB").crop((x, y, x + width, y + height))


def client_area():
    mask = Image.new("1", shot.size)
    mask.putdata([pixel == BACKGROUND for pixel in shot.getdata()])
    left, top, right, bottom = mask.getbbox()
    return left, top, right - left, bottom - top


left, top, client_width, client_height = client_area()
client = shot.crop((left, top, left + client_width, top + client_height))

if what == "client":
    print(x + left, y + top, client_width, client_height)
elif what == "runners":
    edges = []
    for lane in range(4):
        rightmost = 0
        for row in range(LANE_TOP + LANE_PITCH * lane, LANE_TOP + LANE_PITCH * lane + RUNNER_ROWS):
            for column in range(RUNNER_START, FINISH_LINE):
                if client.getpixel((column, row)) != BACKGROUND:
                    rightmost = max(rightmost, column)
        edges.append(rightmost)
    print(*edges)
elif what == "purse":
    digits = ImageOps.grayscale(client.crop(PURSE_BOX))
    digits = digits.resize((digits.width * 3, digits.height * 3), Image.LANCZOS).point(lambda v: 255 if v > 160 else 0)
    with tempfile.NamedTemporaryFile(suffix=".png") as picture:
        digits.save(picture.name)
        read = subprocess.run(["tesseract", picture.name, "-", "--psm", "7", "-c", "tessedit_char_whitelist=-0123456789"],
                              capture_output=True, text=True).stdout
    print(read.strip())
else:
    sys.exit(f"screen.py: no such reading: {what}")
