#!/usr/bin/env python3
"""Writes a prepared profile for screenshots: a prefs.sqlite in FOLDER (the
game's TD_DATA_HOME) holding the given sections, each a key and its stored
JSON text, in the game's own store layout.

  scripts/demo/prepare-profile.py FOLDER KEY=JSON [KEY=JSON ...]

A preset name stands for its sections: "played" (the first map won, so the
world map opens and offers the daily gift), "vip2" (VIP level 2 with
700 points, the first map won) and "guide" (the first map won, the
encyclopedia's first twelve enemies and all but the golems' last two towers met).
"""
import json
import os
import sqlite3
import sys

PLAYED = {"tutorial_data": {"0": 1}}


def guide(enemies, towers, met_enemies, met_towers):
    entry = lambda i, kind, met: {"i": i, "q": 0, "t": kind, "u": 1 if met else 0}
    return {"en": [entry(i, 5, i < met_enemies) for i in range(enemies)],
            "to": [entry(i, 6, i < met_towers) for i in range(towers)]}


PRESETS = {
    "played": PLAYED,
    "guide": dict(PLAYED, guide=guide(22, 20, 12, 18)),
    "vip2": dict(PLAYED, money={"g": 300.0, "0": 100.0, "1": 3.0, "2": True, "3": 2.0, "4": 700.0}),
}


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    folder = argv[1]
    sections = {}
    for item in argv[2:]:
        if item in PRESETS:
            sections.update(PRESETS[item])
            continue
        key, sep, text = item.partition("=")
        if not sep:
            print("not KEY=JSON or a preset: " + item)
            return 2
        sections[key] = json.loads(text)
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "prefs.sqlite"))
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
    for key, value in sections.items():
        db.execute("INSERT OR REPLACE INTO entries(key, value) VALUES(?, ?)",
                   (key, json.dumps(value, separators=(",", ":"))))
    db.commit()
    db.close()
    return 0


sys.exit(main(sys.argv))
