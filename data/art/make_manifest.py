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
BUTTONS = "/usr/share/games/wesnoth/1.16/images/buttons"  # the package's own interface buttons

ENEMIES = ["goblins/spearman", "orcs/grunt", "orcs/assassin", "trolls/whelp", "undead/ghoul", "ogres/ogre",
           "monsters/giant-rat", "orcs/archer", "orcs/warrior", "monsters/wolf", "goblins/rouser", "monsters/yeti",
           "monsters/gryphon", "orcs/slayer", "monsters/fire-dragon", "goblins/pillager", "orcs/crossbowman",
           "undead/zombie", "monsters/cuttlefish", "trolls/grunt", "orcs/warlord", "monsters/giant-scorpion",
           "undead/soulless"]
TROOPS = ["human-loyalists/spearman", "human-loyalists/swordsman", "human-loyalists/bowman", "dwarves/fighter",
          "elves-wood/fighter", "human-loyalists/cavalryman/cavalryman"]
HEROES = ["human-loyalists/lieutenant", "elves-wood/hero", "human-magi/red-mage", "human-magi/white-mage",
          "dwarves/lord", "elves-wood/shaman", "woses/wose", "drakes/burner", "human-magi/silver-mage",
          "elves-wood/archer"]
TOWERS = ["human-loyalists/bowman", "human-loyalists/spearman", "human-magi/mage", "dwarves/thunderer/thunderer",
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
# The battle HUD's pictures: stat rows, stars, wave and tower-menu icons, the bag and shop rewards.
HUD = {"UI/Battle/item_bag": "icons/bag.png", "UI/Battle/hud_gold": "themes/gold.png",
       "UI/Battle/hud_lives": "icons/potion_red_small.png", "UI/Battle/hud_wave": "misc/new-battle.png",
       "UI/Battle/wave_button": "scenery/summoning-circle1.png", "UI/Battle/wave_timer": "halo/holy/halo1.png",
       "UI/Battle/wave_icon_0": "misc/new-battle.png", "UI/Battle/wave_icon_1": "misc/flag-white.png",
       "UI/Battle/wave_icon_2": "misc/flag-red.png",
       "UI/Battle/star_normal": "misc/laurel-bronze.png", "UI/Battle/star_nightmare": "misc/laurel-silver.png",
       "UI/Battle/star_hell": "misc/laurel.png", "UI/Battle/tower_lock": "misc/red-x.png",
       "UI/Battle/tower_rally": "misc/flag-red.png", "UI/Battle/tower_sell": "items/gold-coins-medium.png",
       "UI/Battle/stat_health": "icons/potion_red_small.png", "UI/Battle/stat_damage": "attacks/sword-human.png",
       "UI/Battle/stat_magic_damage": "attacks/magic-missile.png", "UI/Battle/stat_attack_speed": "attacks/bow.png",
       "UI/Battle/stat_range": "attacks/bow-elven.png", "UI/Battle/stat_armor": "icons/breastplate.png",
       "UI/Battle/stat_magic_armor": "icons/shield_polished.png", "UI/Battle/stat_move_speed": "icons/boots_elven.png",
       "UI/Battle/item_meteor": "attacks/fireball.png", "UI/Battle/item_frost": "attacks/iceball.png",
       "UI/Battle/item_guardian": "icons/shield_tower.png", "UI/Battle/item_healing_ward": "icons/potion_red_medium.png",
       "UI/Battle/item_land_mine": "items/bomb.png", "SpentsIcons/gem_large": "items/ball-blue.png",
       "Tournament/elo": "misc/laurel.png", "effects/gold_icon": "items/gold-coins-small.png",
       "effects/gem_icon": "items/ball-blue.png"}
# Words over hits, by kind: blasts, magic, arrows, blows, critical hits and headshots.
WORDS = {"effects/text/explode_0": ("BOOM!", [1, 0.55, 0.1]), "effects/text/explode_1": ("KABOOM!", [1, 0.4, 0.1]),
         "effects/text/magic_0": ("ZAP!", [0.6, 0.7, 1]), "effects/text/magic_1": ("FZZT!", [0.75, 0.55, 1]),
         "effects/text/bow_0": ("THWIP!", [0.7, 1, 0.45]), "effects/text/bow_1": ("TWANG!", [0.85, 1, 0.4]),
         "effects/text/melee_0": ("POW!", [1, 0.9, 0.25]), "effects/text/melee_1": ("BAM!", [1, 0.8, 0.2]),
         "effects/text/crit_0": ("CRIT!", [1, 0.25, 0.2]), "effects/text/crit_1": ("WHAM!", [1, 0.3, 0.15]),
         "effects/text/crit_2": ("SMASH!", [1, 0.2, 0.25]), "effects/text/headshot_0": ("HEADSHOT!", [1, 0.15, 0.15]),
         "effects/text/attack_speed": ("HASTE!", [0.45, 0.9, 1])}
SKILLS = {"berserk": "attacks/frenzy.png", "big_fire_ball": "attacks/fireball.png", "bleed": "attacks/dagger-curved.png",
          "combo_shot": "attacks/bow-elven.png", "damage_ignore_armor": "attacks/pike.png",
          "dead_arrow": "attacks/bow-orcish.png", "defense_up": "attacks/heater-shield.png",
          "explode_arrow": "attacks/fire-blast.png", "ground_smash": "attacks/hammer-dwarven.png",
          "magic_bonus_damage": "attacks/magic-missile.png", "poison_rock": "attacks/sling.png",
          "seed_throw": "attacks/thorns.png", "self_healing": "attacks/lightbeam.png", "silent": "attacks/curse.png",
          "sleep_arrow": "attacks/bow-short.png", "slow_passive": "attacks/iceball.png", "space_hole": "attacks/dark-missile.png",
          "summon_dragon": "attacks/fire-breath-drake.png", "trueshot_aura": "attacks/bow-elven-magic.png"}
SHOP = ["items/ball-blue.png", "items/ball-green.png", "items/ball-magenta.png", "items/gold-coins-small.png",
        "items/gold-coins-medium.png", "items/gold-coins-large.png"]
POWER_UPS = ["attacks/fireball.png", "attacks/iceball.png", "icons/shield_tower.png", "icons/potion_red_medium.png",
             "items/bomb.png"]
# Bullets and map objects the templates name beyond the table above: a still picture and its size.
WORLD = {"Bullets/arrow_ground": ("projectiles/missile-n.png", 0.5),
         "Bullets/arrow_dead_ground": ("projectiles/missile-n.png", 0.5),
         "Bullets/arrow_quick_ground": ("projectiles/missile-n.png", 0.5),
         "Bullets/arrow_sleep_ground": ("projectiles/missile-n.png", 0.5),
         "Bullets/axe": ("projectiles/hatchet-1.png", 0.5), "Bullets/meteor": ("projectiles/fireball-n.png", 1.0),
         "Bullets/snowball": ("projectiles/icemissile-n-1.png", 0.5), "Bullets/light_ball": ("projectiles/whitemissile-n.png", 0.5),
         "Bullets/ball_parabol": ("projectiles/stone.png", 0.4), "Bullets/spider_egg": ("projectiles/mud-glob.png", 0.5),
         "Bullets/magic_orc": ("projectiles/darkmissile-n.png", 0.5), "Bullets/life_orb": ("items/ball-green.png", 0.5),
         "Bullets/ball_aarendel": ("projectiles/whitemissile-n.png", 0.5),
         "Bullets/ball_lyna": ("projectiles/whitemissile-n.png", 0.5), "Bullets/silk_web": ("projectiles/web.png", 1.0),
         "Bullets/land_mine": ("items/bomb.png", 0.6), "Bullets/healing_ward": ("items/brazier-lit1.png", 1.0),
         "Bullets/rock_spike": ("scenery/rock2.png", 0.8), "Maps/spider_nest": ("scenery/nest-full.png", 1.6),
         "Maps/frozen_flower": ("items/flower3.png", 0.8), "Maps/pineal_explode": ("scenery/pine1.png", 1.6),
         "anchors/anchor_tappable/frozen_flower": ("items/flower3.png", 0.8),
         "anchors/anchor_tappable/pineal_explode": ("scenery/pine1.png", 1.6),
         "effects/ice_block": ("scenery/icepack-1.png", 1.2), "effects/ice_block_tower": ("scenery/icepack-1.png", 1.6),
         "effects/land_mine_waiting": ("items/bomb.png", 0.6), "effects/stat_arrow": ("misc/dot-white.png", 0.3),
         "effects/select_ring": ("scenery/circle-magic.png", 1.4),
         "effects/select_ring_hero": ("scenery/circle-magic-glow.png", 1.4),
         "effects/trueshot_mark": ("items/gohere.png", 0.6),
         "effects/final_wave_horn": ("items/orcish-flag.png", 1.0),
         # Map guards, creatures and the boss map's figure.
         "Maps/boss_notaria": ("units/undead-necromancers/necromancer.png", 1.4),
         "Maps/catapult": ("units/human-loyalists/siegetrooper.png", 1.3),
         "Maps/elf_archer": ("units/elves-wood/ranger.png", 1.1),
         "Maps/sheep": ("units/monsters/boar/piglet.png", 0.8),  # the package has no sheep; a farm animal all the same
         "Maps/griffin": ("units/monsters/gryphon.png", 1.5),
         "Maps/hawk": ("units/monsters/falcon/falcon.png", 0.8),
         "Maps/combat_soldier": ("units/human-loyalists/swordsman.png", 1.0),
         "Maps/combat_enemy": ("units/orcs/grunt.png", 1.0),
         "effects/meteor_warning": ("scenery/circle-magic-glow.png", 1.2)}
# Effects played as frame lists: the pattern of their frames, the size and the rate.
ANIMATED = {"effects/death_puff": ("projectiles/whitemissile-impact-[0-9]*.png", 1.2, 16),
            "effects/hit_spark": ("projectiles/misfire-spark-[0-9]*.png", 0.6, 16),
            "effects/blast_ring": ("projectiles/fireball-impact-[0-9]*.png", 2.0, 20),
            "effects/land_mine_blast": ("projectiles/fireball-impact-[0-9]*.png", 2.0, 20),
            "effects/pine_blast": ("projectiles/fireball-impact-[0-9]*.png", 2.0, 20),
            "anchors/anchor_tappable/pineal_explode/burst": ("projectiles/fireball-impact-[0-9]*.png", 2.0, 20),
            "Bullets/blow_up": ("projectiles/fireball-impact-[0-9]*.png", 2.0, 20),
            "Bullets/dragon_fire_stream": ("projectiles/fire-breath-n-[0-9]*.png", 1.5, 12),
            "Bullets/dragon_fire_ground": ("scenery/fire[0-9]*.png", 1.2, 10),
            "effects/frost_burst": ("halo/elven/ice-halo[0-9]*.png", 1.5, 14),
            "effects/snow_burst": ("halo/elven/ice-halo[0-9]*.png", 1.2, 14),
            "Bullets/frost_nova": ("halo/elven/ice-halo[0-9]*.png", 2.5, 14),
            "Bullets/ice_age": ("halo/elven/ice-halo[0-9]*.png", 3.0, 14),
            "effects/ice_age": ("halo/elven/ice-halo[0-9]*.png", 3.0, 14),
            "effects/healing_glow": ("halo/elven/druid-healing[0-9]*.png", 1.2, 12),
            "effects/drain_heal": ("halo/elven/druid-healing[0-9]*.png", 1.0, 12),
            "effects/life_steal_glow": ("halo/undead/black-magic-[0-9]*.png", 1.0, 12),
            "effects/shield_glow": ("halo/holy/halo[0-9]*.png", 1.4, 10),
            "effects/immortal_shield": ("halo/holy/halo[0-9]*.png", 1.6, 10),
            "effects/rage_glow": ("halo/flame-burst-[0-9]*.png", 1.2, 12),
            "effects/soul_aura": ("halo/undead/dark-magic-[0-9]*.png", 1.4, 10),
            "effects/soul_beam": ("halo/holy/light-beam-[0-9]*.png", 1.5, 12),
            "effects/soul_beam_cast": ("halo/undead/dark-magic-[0-9]*.png", 1.2, 12),
            "effects/soul_beam_hit": ("halo/undead/black-magic-[0-9]*.png", 1.2, 12),
            "effects/trueshot_ring": ("halo/misc/leadership-flare-[0-9]*.png", 1.6, 12),
            "Aura/trueshot_instance": ("halo/misc/leadership-flare-[0-9]*.png", 1.6, 12),
            "effects/ward_above": ("halo/elven/nature-halo[0-9]*.png", 1.4, 10),
            "effects/ward_under": ("halo/elven/nature-halo[0-9]*.png", 2.0, 10),
            "Bullets/space_hole": ("halo/teleport-[0-9]*.png", 2.0, 12),
            "Bullets/stun_circle": ("halo/mage-preparation-halo[0-9]*.png", 2.0, 12),
            "effects/stun_stars": ("halo/mage-halo[0-9]*.png", 0.8, 10),
            "Bullets/hp_circle": ("halo/elven/shaman-heal-halo-[0-9]*.png", 2.0, 12),
            "Bullets/buff_circle": ("halo/misc/leadership-flare-[0-9]*.png", 2.0, 12),
            "Bullets/cleanse_circle": ("halo/holy/halo[0-9]*.png", 2.0, 10),
            "Bullets/damage_circle": ("halo/undead/dark-magic-[0-9]*.png", 2.0, 10),
            "Bullets/shock_wave": ("halo/saurian-magic-halo-[0-9]*.png", 2.5, 14),
            "effects/tower_dust": ("halo/saurian-magic-halo-[0-9]*.png", 1.6, 14)}
# Hero portraits in the battle's hero buttons, by hero id; the skill buttons show weapon icons.
PORTRAITS = ["humans/lieutenant.png", "elves/hero.png", "humans/mage-red.png", "humans/mage-white.png",
             "dwarves/lord.png", "elves/shaman.png", "woses/wose.png", "drakes/burner.png",
             "humans/mage-silver.png", "elves/archer.png"]
HERO_SKILL_ICONS = ["attacks/sword-human.png", "attacks/bow-elven.png", "attacks/fireball.png",
                    "attacks/lightbeam.png", "attacks/hammer-dwarven.png", "attacks/entangle.png",
                    "attacks/crush-wose.png", "attacks/fire-breath-drake.png", "attacks/magic-missile.png",
                    "attacks/bow-elven-magic.png"]
# The shop's screens: currencies, the VIP ring, the mine, the calendar and the video gifts' chests.
SHOP_SCREENS = {"SpentsIcons/crystal_large": "items/ball-magenta.png", "SpentsIcons/crystal_key_open_large": "items/key2.png",
                "SpentsIcons/vip_point_icon": "icons/ring_gold.png",
                "DailysIcons/rune_random_5_star": "items/talisman-stone.png",
                "DailysIcons/rune_random_3_star": "items/necklace-stone.png", "ShopIcons/vip_ring": "icons/ring_gold.png",
                "ShopIcons/crystal_mine": "scenery/mine-abandoned.png",
                "ShopIcons/daily_chest": "items/chest-plain-closed.png", "ShopIcons/gift_halo": "halo/illuminates-aura.png",
                "ShopIcons/video_chest_0": "items/chest-plain-closed.png", "ShopIcons/video_chest_1": "items/chest.png",
                "ShopIcons/video_chest_2": "items/chest-plain-open.png"}
SOUND = {"Sounds/bow": "bow.ogg", "Sounds/sword": "sword-1.ogg", "Sounds/fire": "fire.wav",
         "Sounds/magic": "magic-holy-1.ogg", "Sounds/explosion": "explosion.ogg", "Sounds/hit": "axe.ogg",
         "Sounds/click": "button.wav", "Sounds/gold": "gold.ogg", "Music/menu": "ambient/morning.ogg"}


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
    for table in (SCENERY, BACKGROUNDS, ICONS, HUD, SHOP_SCREENS):
        for path, file in table.items():
            if os.path.exists(IMAGES + "/" + file):
                pictures[path] = {"file": pkg(IMAGES + "/" + file)}
    for skill, file in SKILLS.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures["SkillIcons/" + skill] = {"file": pkg(IMAGES + "/" + file)}
    for i, file in enumerate(SHOP):
        if os.path.exists(IMAGES + "/" + file):
            pictures["Shop/gem_%d" % i] = {"file": pkg(IMAGES + "/" + file)}
    for i, file in enumerate(POWER_UPS):
        if os.path.exists(IMAGES + "/" + file):
            pictures["Shop/power_up_%d" % i] = {"file": pkg(IMAGES + "/" + file)}
    for path, (file, size) in WORLD.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures[path] = {"file": pkg(IMAGES + "/" + file), "size": [size, size]}
    for path, (pattern, size, fps) in ANIMATED.items():
        found = frames(pattern)
        if found:
            pictures[path] = {"frames": found, "fps": fps, "size": [size, size]}
    # Tower menu icons (kind, level) show the tower's still; a few renderers name the lower-case
    # folders, so those get the same pictures.
    for i in range(len(TOWERS)):
        for level in range(5):
            row = pictures.get("Towers/tower_%d_%d_0" % (i, min(level, 3)))
            if row:
                pictures["TowerIcons/tower_%d_%d" % (i, level)] = {"file": row["file"]}
                pictures["towers/tower_%d_%d" % (i, level)] = row
    for i in range(len(TROOPS)):
        if "Soldiers/soldier_%d" % i in pictures:
            pictures["soldiers/soldier_%d" % i] = pictures["Soldiers/soldier_%d" % i]
    for path in ("Towers/mage_dragon", "towers/mage_dragon"):
        for suffix, row in unit("drakes/fire", [1.6, 1.6], [0.5, 0.2]).items():
            pictures[path + suffix] = row
    for suffix, row in unit("woses/wose", [1.0, 1.0], [0.5, 0.2]).items():
        pictures["Towers/tree_minion" + suffix] = row
    for i, (portrait, icon) in enumerate(zip(PORTRAITS, HERO_SKILL_ICONS)):
        if os.path.exists(IMAGES + "/portraits/" + portrait):
            pictures["HerosIcons/Hero_%d/hero_icon_%d" % (i, i)] = {"file": pkg(IMAGES + "/portraits/" + portrait)}
        if os.path.exists(IMAGES + "/" + icon):
            for k in range(4):
                pictures["HerosIcons/Hero_%d/hero_skill_icon%d_%d" % (i, k, i)] = {"file": pkg(IMAGES + "/" + icon)}
    # The combat words: the package has no such pictures, so the window draws them in its own font.
    for path, (word, color) in WORDS.items():
        pictures[path] = {"word": word, "color": color, "size": [1.1, 0.45]}
    if os.path.exists(BUTTONS + "/checkbox-pressed@2x.png"):
        pictures["ShopIcons/achieved"] = {"file": "wesnoth_buttons:checkbox-pressed@2x.png"}
    if os.path.exists(BUTTONS + "/classic/pause.png"):
        pictures["UI/Battle/pause"] = {"file": "wesnoth_buttons:classic/pause.png"}
    if os.path.exists(IMAGES + "/attacks/blank-border.png"):
        for state in ("hero_frame", "hero_frame_selected"):
            pictures["UI/Battle/" + state] = {"file": pkg(IMAGES + "/attacks/blank-border.png")}
    sounds = {path: "wesnoth_sounds:" + file for path, file in SOUND.items() if os.path.exists(SOUNDS + "/" + file)}
    manifest = {"roots": {"wesnoth": IMAGES, "wesnoth_sounds": SOUNDS, "wesnoth_buttons": BUTTONS},
                "pictures": pictures, "sounds": sounds}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "manifest.json"), "w") as out:
        json.dump(manifest, out, indent=1, sort_keys=True)
        out.write("\n")
    print("%d pictures, %d sounds" % (len(pictures), len(sounds)))


main()
