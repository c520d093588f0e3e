#!/usr/bin/env python3
"""Writes manifest.json: the game's picture and sound paths mapped to files of
Debian's wesnoth-1.16-data package (GPL-2+, see README). Run it where that
package is installed; frame lists come from the files it finds."""
import glob
import json
import os

ROOT = "/usr/share/games/wesnoth/1.16/data/core"
IMAGES = ROOT + "/images"
SOUNDS = ROOT + "/sounds"

ENEMIES = ["goblins/spearman", "orcs/grunt", "orcs/assassin", "trolls/whelp", "undead/ghoul", "ogres/ogre",
           "monsters/giant-rat", "orcs/archer", "orcs/warrior", "monsters/wolf", "goblins/rouser", "monsters/yeti",
           "monsters/gryphon", "orcs/slayer", "monsters/fire-dragon", "goblins/pillager", "orcs/crossbowman",
           "undead/walking-corpse", "monsters/cuttlefish", "trolls/grunt", "orcs/warlord", "monsters/giant-scorpion",
           "undead/soulless"]
TROOPS = ["human-loyalists/spearman", "human-loyalists/swordsman", "human-loyalists/bowman", "dwarves/fighter",
          "elves-wood/fighter", "human-loyalists/cavalryman"]
HEROES = ["human-loyalists/lieutenant", "elves-wood/hero", "human-magi/red-mage", "human-magi/white-mage",
          "dwarves/lord", "elves-wood/shaman", "woses/wose", "drakes/burner", "human-magi/silver-mage",
          "elves-wood/archer"]
TOWERS = ["human-loyalists/bowman", "human-loyalists/spearman", "human-magi/mage", "dwarves/thunderer",
          "elves-wood/marksman"]
BULLETS = ["projectiles/missile-n.png", "projectiles/fireball-n-1.png", "projectiles/stone-large.png",
           "projectiles/iceball-n.png", "projectiles/lightning-n-1.png", "projectiles/dagger-n.png"]
EFFECTS = ["halo/flame-burst", "halo/lightning-bolt-1", "halo/holy/halo", "halo/elven/shaman-heal-halo",
           "halo/fire-aura.png", "halo/darkens-aura.png"]
# The pictures the bullet templates' renderers name.
BULLET_PICTURES = {"Bullets/arrow": "projectiles/missile-n.png", "Bullets/arrow_quick": "projectiles/missile-n.png",
                   "Bullets/arrow_sleep": "projectiles/missile-n.png", "Bullets/arrow_dead": "projectiles/missile-n.png",
                   "Bullets/arrow_explode": "projectiles/missile-n.png", "Bullets/rock": "projectiles/stone-large.png",
                   "Bullets/rock_poison": "projectiles/stone-large.png", "Bullets/magic_ball": "projectiles/whitemissile-n.png",
                   "Bullets/magic_ball_big": "projectiles/whitemissile-n.png", "Bullets/fireball": "projectiles/fireball-n.png",
                   "Bullets/fireball_big": "projectiles/fireball-n.png"}
SCENERY = {"MapObjects/tree": "scenery/oak-leaning.png", "MapObjects/rock": "scenery/rock1.png",
           "MapObjects/well": "scenery/well.png", "MapObjects/tent": "scenery/tent-fancy-red.png",
           "MapObjects/ruins": "scenery/castle-ruins.png", "MapObjects/gate": "scenery/gate-rusty-se.png",
           "MapObjects/fire": "scenery/fire1.png", "MapObjects/build_point": "scenery/circle-magic.png",
           "MapObjects/road": "terrain/flat/road.png", "MapObjects/grass": "terrain/grass/green.png"}
BACKGROUNDS = {"Backgrounds/main_menu": "story/landscape-battlefield.jpg",
               "Backgrounds/world_map": "story/landscape-hills-01.jpg",
               "Backgrounds/loading": "story/landscape-castle.jpg",
               "Backgrounds/battle": "story/landscape-coast.jpg"}
ICONS = {"SpentsIcons/item_unknown": "items/box.png", "ShopIcons/gem": "items/ball-blue.png",
         "ShopIcons/crystal": "items/ball-magenta.png", "Icons/gold": "items/gold-coins-small.png",
         "Icons/heart": "items/potion-red.png", "Icons/star": "items/ball-green.png",
         "Icons/sword": "items/sword.png", "Icons/shield": "items/shield.png"}
SOUND = {"Sounds/bow": "bow.ogg", "Sounds/sword": "sword-1.ogg", "Sounds/fire": "fire.wav",
         "Sounds/magic": "magic-holy-1.ogg", "Sounds/explosion": "explosion.ogg", "Sounds/hit": "axe.ogg",
         "Sounds/click": "button.wav", "Sounds/gold": "gold.ogg"}


def pkg(path):
    return "wesnoth:" + os.path.relpath(path, IMAGES)


def frames(pattern):
    found = sorted(glob.glob(IMAGES + "/" + pattern),
                   key=lambda p: int("".join(c for c in os.path.basename(p).rsplit("-", 1)[-1] if c.isdigit()) or 0))
    return [pkg(p) for p in found]


def unit(base, size, pivot):
    """The unit's idle loop, plus its move, attack and death frames where it has them."""
    out = {}
    still = IMAGES + "/units/" + base + ".png"
    if not os.path.exists(still):
        return out
    idle = frames("units/" + base + "-idle-[0-9]*.png") or frames("units/" + base + "-bob-[0-9]*.png")
    row = {"file": pkg(still), "size": size, "pivot": pivot}
    if len(idle) > 1:
        row["frames"] = idle
        row["fps"] = 6
    out[""] = row
    for kind, patterns in (("move", ["-moving-[0-9]*.png", "-bob-[0-9]*.png", "-moving.png"]),
                           ("attack", ["-attack-[0-9]*.png", "-melee-[0-9]*.png", "-attack.png", "-melee.png"]),
                           ("die", ["-die-[0-9]*.png", "-death-[0-9]*.png", "-die.png"])):
        for pattern in patterns:
            found = frames("units/" + base + pattern)
            if found:
                out["/" + kind] = {"frames": found, "fps": 8, "size": size, "pivot": pivot}
                break
    return out


def main():
    pictures = {}
    groups = (("Enemies/enemy_", ENEMIES, [1.1, 1.1]), ("Soldiers/soldier_", TROOPS, [1.0, 1.0]),
              ("Heros/hero_", HEROES, [1.3, 1.3]))
    for prefix, bases, size in groups:
        for i, base in enumerate(bases):
            for suffix, row in unit(base, size, [0.5, 0.2]).items():
                pictures[prefix + str(i) + suffix] = row
    for i, base in enumerate(TOWERS):
        row = unit(base, [1.4, 1.4], [0.5, 0.2]).get("")
        if not row:
            continue
        for level in range(4):  # tower_<kind>_<level>_<branch>, as the tower templates are named
            for branch in range(2):
                pictures["Towers/tower_%d_%d_%d" % (i, level, branch)] = row
    for i, file in enumerate(BULLETS):
        if os.path.exists(IMAGES + "/" + file):
            pictures["Bullets/bullet_%d" % i] = {"file": pkg(IMAGES + "/" + file), "size": [0.4, 0.4]}
    for i, effect in enumerate(EFFECTS):
        if effect.endswith(".png"):
            if os.path.exists(IMAGES + "/" + effect):
                pictures["Effects/effect_%d" % i] = {"file": pkg(IMAGES + "/" + effect), "size": [1.5, 1.5]}
            continue
        found = frames(effect + "-[0-9]*.png")
        if found:
            pictures["Effects/effect_%d" % i] = {"frames": found, "fps": 12, "size": [1.5, 1.5]}
    for path, file in BULLET_PICTURES.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures[path] = {"file": pkg(IMAGES + "/" + file), "size": [0.5, 0.5]}
    for table in (SCENERY, BACKGROUNDS, ICONS):
        for path, file in table.items():
            if os.path.exists(IMAGES + "/" + file):
                pictures[path] = {"file": pkg(IMAGES + "/" + file)}
    sounds = {path: "wesnoth_sounds:" + file for path, file in SOUND.items() if os.path.exists(SOUNDS + "/" + file)}
    manifest = {"roots": {"wesnoth": IMAGES, "wesnoth_sounds": SOUNDS}, "pictures": pictures, "sounds": sounds}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "manifest.json"), "w") as out:
        json.dump(manifest, out, indent=1, sort_keys=True)
        out.write("\n")
    print("%d pictures, %d sounds" % (len(pictures), len(sounds)))


main()
