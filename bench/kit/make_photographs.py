"""Usage: make_photographs.py <12|24> <path>...

Writes a camera-sized JPEG to each path that has none: a desktop wallpaper, enlarged, with a sensor's grain.
"""

import os
import random
import sys
from concurrent.futures import ProcessPoolExecutor
from functools import partial
from pathlib import Path

from PIL import Image, ImageChops, ImageOps

WALLPAPERS = sorted(Path("/usr/share/backgrounds/mate/nature").glob("*.jpg"))
SIZES = {"12": (4000, 3000), "24": (6000, 4000)}
GRAIN_LEVELS = 23  # with QUALITY, gives about 4 MB for twelve megapixels
QUALITY = 90


def make(size, index, path):
    if path.exists():
        return
    picture = ImageOps.fit(Image.open(WALLPAPERS[index % len(WALLPAPERS)]).convert("RGB"), size, Image.BILINEAR)
    noise = Image.frombytes("L", size, random.Random(index).randbytes(size[0] * size[1]))
    grain = noise.point(lambda value: value * GRAIN_LEVELS // 256).convert("RGB")
    path.parent.mkdir(parents=True, exist_ok=True)
    unfinished = path.with_suffix(f".{os.getpid()}")
    ImageChops.add(picture, grain, offset=-(GRAIN_LEVELS // 2)).save(
        unfinished, "JPEG", quality=QUALITY, subsampling="4:2:2")
    unfinished.rename(path)


if __name__ == "__main__":
    paths = [Path(argument) for argument in sys.argv[2:]]
    with ProcessPoolExecutor() as pool:
        list(pool.map(partial(make, SIZES[sys.argv[1]]), range(len(paths)), paths))
