#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tovra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the stores of the picture memory benchmark.

    picture_store.py PICTURE_FOLDER PICTURES_STORE PLAIN_STORE

One work document of 20 photos of 5000 x 5000 pixels, each after a paragraph, and
the same document without its pictures. The photos are JPEG (quality 88, 4:2:0)
of large soft colour fields, a gradient and sensor-like noise, made with
ImageMagick: about 7 MB each, as a phone or camera photo of 25 megapixels is. They
are made once per seed and kept in PICTURE_FOLDER, since each takes seconds.
PICTURE_NOISE (default 0.6) sets the noise: 0.15 gives smoother photos of about
1.8 MB each.
"""
import base64
import json
import os
import subprocess
import sys
import uuid
from concurrent.futures import ThreadPoolExecutor

COUNT = 20
SIDE = 5000
NOISE = os.environ.get("PICTURE_NOISE", "0.6")


def photo(folder, seed):
    path = os.path.join(folder, f"photo-{SIDE}-{NOISE}-{seed}.jpg")
    if not os.path.exists(path):
        colours = ["#203040-#c08050", "#402818-#70a0c0", "#183818-#d0c080", "#302048-#e0a070"][seed % 4]
        subprocess.run(
            ["convert", "-seed", str(seed), "-size", "500x500", "plasma:fractal", "-blur", "0x3",
             "-resize", f"{SIDE}x{SIDE}!", "(", "-size", f"{SIDE}x{SIDE}", f"gradient:{colours}", ")",
             "-compose", "blend", "-define", "compose:args=60", "-composite",
             "-attenuate", NOISE, "+noise", "Gaussian", "-quality", "88", "-sampling-factor", "4:2:0",
             "jpg:" + path + ".part"],
            check=True)
        os.replace(path + ".part", path)
    return path


def main():
    folder, pictures_store, plain_store = sys.argv[1:4]
    os.makedirs(folder, exist_ok=True)
    with ThreadPoolExecutor(max_workers=4) as pool:
        paths = list(pool.map(lambda seed: photo(folder, seed), range(1, COUNT + 1)))

    ids = iter(uuid.UUID(int=n) for n in range(1, 10_000))
    new_id = lambda: str(next(ids)).upper()
    text = ("Amber light fell across the quiet pages while the kettle sang in the next room, "
            "and the notes of the day slowly found their order. ") * 4

    def document(with_pictures):
        blocks = [{"id": new_id(), "type": "textLarge", "content": "Twenty photos"}]
        for n, path in enumerate(paths, 1):
            blocks.append({"id": new_id(), "type": "textSmall", "content": f"{n}. {text}"})
            if with_pictures:
                with open(path, "rb") as f:
                    data = base64.b64encode(f.read()).decode()
                blocks.append({"id": new_id(), "type": "image", "content": "", "imageData": data})
        blocks.append({"id": new_id(), "type": "textSmall", "content": "The end."})
        return {"id": new_id(), "space": "work", "createdAt": 788000000.0, "updatedAt": 788000000.0,
                "blocks": blocks}

    for path, with_pictures in ((pictures_store, True), (plain_store, False)):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump([document(with_pictures)], f, separators=(",", ":"))
    jpeg = sum(os.path.getsize(p) for p in paths)
    text64 = sum(4 * ((os.path.getsize(p) + 2) // 3) for p in paths)
    print(f"pictures: {COUNT} JPEG of {SIDE}x{SIDE}, {jpeg / 1e6:.1f} MB of JPEG, "
          f"{text64 / 1e6:.1f} MB of Base64; "
          f"store {os.path.getsize(pictures_store) / 1e6:.1f} MB, plain store "
          f"{os.path.getsize(plain_store) / 1e3:.1f} kB")


if __name__ == "__main__":
    main()
