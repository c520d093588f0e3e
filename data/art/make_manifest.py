#!/usr/bin/env python3
"""Writes manifest.json: the game's picture and sound paths mapped to files of
Debian's wesnoth-1.16-data package (GPL-2+, see README). Run it where that
package is installed; frame lists come from the files it finds."""
import glob
import json
import os
import sys

ROOT = "/usr/share/games/wesnoth/1.16/data/core"
IMAGES = ROOT + "/images"
SOUNDS = ROOT + "/sounds"
BUTTONS = "/usr/share/games/wesnoth/1.16/images/buttons"  # the package's own interface buttons

ENEMIES = ["goblins/spearman", "orcs/grunt", "orcs/assassin", "trolls/whelp", "undead/ghoul", "ogres/ogre",
           "monsters/giant-rat", "orcs/archer", "orcs/warrior", "monsters/wolf", "goblins/rouser", "monsters/yeti",
           "monsters/gryphon", "orcs/slayer", "monsters/fire-dragon", "goblins/pillager", "orcs/xbowman",
           "undead/zombie", "monsters/cuttlefish", "trolls/grunt", "orcs/warlord", "monsters/scorpion/rock-scorpion",
           "undead/soulless"]
TROOPS = ["human-loyalists/spearman", "human-loyalists/swordsman", "human-loyalists/bowman", "dwarves/fighter",
          "elves-wood/fighter", "human-loyalists/cavalryman/cavalryman"]
HEROES = ["human-loyalists/lieutenant", "elves-wood/hero", "human-magi/red-mage", "human-magi/white-mage",
          "dwarves/lord", "elves-wood/shaman", "woses/wose", "drakes/burner", "human-magi/silver-mage",
          "elves-wood/archer"]
# Golems are the rock-throwing brute (no dwarf: dwarves are the barracks' fighters and a hero); the thorn-throwing
# last branch is the ancient tree-man (TOWER_UNIT_ROWS).
TOWERS = ["human-loyalists/bowman", "human-loyalists/spearman", "human-magi/mage", "trolls/lobber",
          "elves-wood/marksman"]
TOWER_UNIT_ROWS = {"3_3_1": "woses/wose-ancient"}
# The battle maps, written by scripts/make-map-layouts from the rows below (run this first). Each land
# has ground hexes, road stamps and a darker verge under them, props along the map's edge, scenery
# and flat decals; props are (file, size).
def variants(base, count):
    return ["terrain/%s%s.png" % (base, "" if i == 0 else i + 1) for i in range(count)]


LANDS = {
    "meadow": {"ground": variants("grass/green", 8), "road": variants("flat/dirt", 3),
               "verge": variants("flat/dirt-dark", 2),
               "edge": [("terrain/forest/deciduous-summer.png", 1.7), ("terrain/forest/mixed-summer.png", 1.7),
                        ("terrain/forest/pine.png", 1.7), ("terrain/forest/deciduous-summer2.png", 1.7)],
               "prop": [("scenery/oak-leaning.png", 1.3), ("terrain/village/human.png", 1.4), ("scenery/well.png", 0.9),
                        ("scenery/windmill-01.png", 1.5), ("terrain/forest/great-tree.png", 1.5),
                        ("terrain/village/human2.png", 1.4)],
               "decal": [("terrain/embellishments/flowers-mixed.png", 1.1), ("terrain/embellishments/flowers-mixed3.png", 1.1),
                         ("terrain/embellishments/stones-small.png", 0.8), ("terrain/embellishments/flowers-mixed2.png", 1.1)]},
    "marsh": {"ground": variants("grass/semi-dry", 6), "road": variants("flat/dirt-dark", 3),
              "verge": variants("swamp/mud", 2),
              "edge": [("terrain/forest/mixed-fall.png", 1.7), ("terrain/forest/great-tree-dead.png", 1.6),
                       ("terrain/forest/deciduous-fall.png", 1.7), ("terrain/swamp/reed.png", 1.3)],
              "prop": [("terrain/village/hut.png", 1.4), ("terrain/forest/great-oak-tree-dead.png", 1.5),
                       ("terrain/forest/mushrooms.png", 1.2), ("terrain/village/hut2.png", 1.4)],
              "decal": [("terrain/swamp/reed-small.png", 1.0), ("terrain/embellishments/water-lilies.png", 1.0),
                        ("terrain/embellishments/mushroom.png", 0.8), ("terrain/swamp/water-plant.png", 1.0)]},
    "highland": {"ground": variants("grass/dry", 6), "road": variants("flat/road", 4),
                 "verge": variants("flat/dirt", 2),
                 "edge": [("terrain/forest/deciduous-fall.png", 1.7), ("scenery/rock-cairn.png", 1.0),
                          ("terrain/forest/pine2.png", 1.7), ("scenery/rock3.png", 1.0)],
                 "prop": [("scenery/castle-ruins.png", 1.6), ("scenery/monolith1.png", 1.0), ("scenery/rock1.png", 0.9),
                          ("terrain/village/dwarven.png", 1.4), ("scenery/mine-abandoned.png", 1.4),
                          ("scenery/temple-cracked1.png", 1.4)],
                 "decal": [("terrain/embellishments/rocks.png", 1.0), ("terrain/embellishments/stones-small2.png", 0.8),
                           ("terrain/embellishments/rocks4.png", 1.0)]},
    "snow": {"ground": variants("frozen/snow", 3), "road": variants("flat/road-icy", 3),
             "verge": variants("frozen/ice", 2),
             "edge": [("terrain/forest/snow-forest.png", 1.7), ("terrain/forest/snow-forest2.png", 1.7),
                      ("terrain/forest/mixed-winter-snow.png", 1.7), ("terrain/forest/deciduous-winter-snow.png", 1.7)],
             "prop": [("terrain/village/igloo.png", 1.3), ("terrain/village/human-snow.png", 1.4),
                      ("scenery/icepack-1.png", 1.1), ("terrain/forest/great-tree-snowy.png", 1.5),
                      ("terrain/village/log-cabin-snow.png", 1.4)],
             "decal": [("terrain/embellishments/snowbits-small.png", 1.0), ("scenery/snowbits.png", 1.1),
                       ("terrain/embellishments/snowbits-small4.png", 1.0)]},
    "desert": {"ground": variants("sand/desert", 8), "road": variants("flat/desert-road", 4),
               "verge": variants("sand/beach", 3),
               "edge": [("terrain/desert_mountains/desert.png", 1.6), ("scenery/rock4.png", 1.0),
                        ("terrain/forest/tropical/palm-desert.png", 1.6), ("scenery/rock2.png", 1.0)],
               "prop": [("terrain/village/desert.png", 1.4), ("terrain/village/desert-camp.png", 1.4),
                        ("scenery/rock-cairn2.png", 1.0), ("terrain/village/desert-ruin.png", 1.4),
                        ("scenery/monolith3.png", 1.0)],
               "decal": [("terrain/embellishments/desert-plant.png", 1.0), ("terrain/embellishments/desert-plant3.png", 1.0),
                         ("terrain/embellishments/stones-small5.png", 0.8), ("terrain/embellishments/desert-plant6.png", 1.0)]},
    "cave": {"ground": variants("cave/floor", 6), "road": variants("cave/path", 4) + ["terrain/cave/path5.png"],
             "verge": variants("cave/earthy-floor", 3),
             "edge": [("scenery/rock1.png", 1.3), ("terrain/forest/mushrooms.png", 1.4), ("scenery/rock3.png", 1.3),
                      ("scenery/rock2.png", 1.2)],
             "prop": [("terrain/village/cave.png", 1.4), ("scenery/rubble.png", 1.0), ("terrain/forest/mushrooms2.png", 1.3),
                      ("scenery/mausoleum01.png", 1.4), ("scenery/trapdoor-closed.png", 0.8)],
             "decal": [("terrain/embellishments/mushroom-farm-small.png", 1.0), ("terrain/embellishments/stones-small3.png", 0.8),
                       ("terrain/embellishments/mushroom3.png", 0.8)]},
}
# A build point: a fenced plot with a flag on it.
PLOT = ("terrain/castle/encampment/regular-tile.png", 1.5)
PLOT_FLAG = ("flags/flag-[0-9]*.png", 1.1)
# Towers as buildings on their plot, by template (kind_level_branch): the building (a hex the size of the
# plot) and the unit on top of it (archers, mages), which the tower's own children show.
TOWER_BUILDINGS = {
    "0_0_0": "terrain/castle/encampment/tall-keep-tile.png", "0_1_0": "terrain/castle/encampment/tall-keep-tile.png",
    "0_2_0": "terrain/castle/castle-tile.png", "0_3_0": "terrain/castle/keep-tile.png",
    "0_3_1": "terrain/castle/elven/keep-tile.png",
    "1_0_0": "terrain/castle/encampment/regular-keep-tile.png", "1_1_0": "terrain/village/camp-tile.png",
    "1_2_0": "terrain/village/human-tile.png", "1_3_0": "terrain/castle/dwarven-castle-tile.png",
    "1_3_1": "terrain/village/orc-tile.png",
    "2_0_0": "terrain/village/elven-tile.png", "2_1_0": "terrain/village/human-city-tile.png",
    "2_2_0": "terrain/village/human-city-tile.png", "2_3_0": "terrain/village/drake-tile.png",
    "2_3_1": "terrain/village/tropical-tile.png",
    "4_0_0": "terrain/castle/elven/tile.png"}
TOWER_UNITS = {"0_0_0/archer": "human-loyalists/bowman", "0_1_0/archer": "human-loyalists/bowman",
               "0_2_0/archer": "human-loyalists/longbowman", "0_3_0/archer": "human-loyalists/masterbowman",
               "0_3_1/archer": "elves-wood/marksman", "2_0_0/mage": "human-magi/mage", "2_1_0/mage": "human-magi/mage",
               "2_2_0/mage": "human-magi/red-mage", "2_3_0/mage": "human-magi/arch-mage",
               "2_3_1/mage": "elves-wood/druid", "4_0_0/archer": "elves-wood/sharpshooter"}
# Golems stand on a plot of their own.
GOLEM_BASE = "terrain/castle/encampment/regular-tile.png"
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
           "MapObjects/fire": "scenery/fire1.png"}
BACKGROUNDS = {"Backgrounds/main_menu": "story/landscape-battlefield.jpg",
               "Backgrounds/world_map": "story/landscape-hills-01.jpg",
               "Backgrounds/loading": "story/landscape-castle.jpg",
               "Backgrounds/battle": "story/landscape-coast.jpg"}
ICONS = {"SpentsIcons/item_unknown": "items/box.png", "SpentsIcons/power_item_unknown": "icons/herb-bag.png", "ShopIcons/gem": "items/ball-blue.png",
         "ShopIcons/crystal": "items/ball-magenta.png", "Icons/gold": "items/gold-coins-small.png",
         "Icons/heart": "items/potion-red.png", "Icons/star": "items/ball-green.png",
         "Icons/sword": "items/sword.png", "Icons/shield": "items/shield.png"}
# The quest screen's kind icons (use, kill, play), its red dot and its claimed sign.
QUEST_ICONS = {"QuestIcons/use": "items/potion-blue.png", "QuestIcons/kill": "items/sword.png",
               "QuestIcons/play": "items/orcish-flag.png", "QuestIcons/dot": "misc/dot-white.png",
               "QuestIcons/check": "misc/laurel.png"}
# The tournament's tier badges (bronze to king) and its energy.
TOURNAMENT = {"TournamentRanksIcons/rank_0": "misc/laurel-bronze.png", "TournamentRanksIcons/rank_1": "misc/laurel-silver.png",
              "TournamentRanksIcons/rank_2": "misc/laurel.png", "TournamentRanksIcons/rank_3": "items/ring-silver.png",
              "TournamentRanksIcons/rank_4": "items/ball-blue.png", "TournamentRanksIcons/rank_5": "items/ring-red.png",
              "TournamentRanksIcons/rank_6": "items/armor-golden.png", "TournamentRanksIcons/rank_7": "items/sceptre-of-fire.png",
              "SpentsIcons/tournament_energy": "items/potion-yellow.png"}
# The social rewards' rows: like, invite, share and join.
SOCIAL_ICONS = {"SocialIcons/invite": "icons/letter_and_ale.png", "SocialIcons/share": "icons/scroll_red.png",
                "SocialIcons/join": "icons/crossed_sword_and_hammer.png", "SocialIcons/like": "icons/potion_red_medium.png"}
# The battle HUD's pictures: stat rows, stars, wave and tower-menu icons, the bag and shop rewards.
HUD = {"UI/Battle/item_bag": "icons/bag.png", "UI/Battle/hud_gold": "themes/gold.png",
       "UI/Battle/hud_lives": "icons/potion_red_small.png", "UI/Battle/hud_wave": "misc/new-battle.png",
       "UI/Battle/hud_challenge": "icons/book2.png",
       "UI/Battle/wave_button": "scenery/summoning-circle1.png", "UI/Battle/wave_timer": "halo/holy/halo1.png",
       "UI/Battle/wave_icon_0": "misc/new-battle.png", "UI/Battle/wave_icon_1": "misc/flag-white.png",
       "UI/Battle/wave_icon_2": "misc/flag-red.png",
       "UI/Battle/tower_lock": "misc/red-x.png",
       "UI/Battle/tower_rally": "misc/flag-red.png", "UI/Battle/tower_sell": "items/gold-coins-medium.png",
       "UI/Battle/stat_health": "icons/potion_red_small.png", "UI/Battle/stat_damage": "attacks/sword-human.png",
       "UI/Battle/stat_magic_damage": "attacks/magic-missile.png", "UI/Battle/stat_attack_speed": "attacks/bow.png",
       "UI/Battle/stat_range": "attacks/bow-elven.png", "UI/Battle/stat_armor": "icons/breastplate.png",
       "UI/Battle/stat_magic_armor": "icons/shield_polished.png", "UI/Battle/stat_move_speed": "icons/boots_elven.png",
       "SpentsIcons/gem_large": "items/ball-blue.png",
       "Tournament/elo": "misc/laurel.png", "effects/gold_icon": "items/gold-coins-small.png",
       "effects/gem_icon": "items/ball-blue.png"}
# The battle HUD's and popups' own pictures beyond HUD: drawn ones of ours (hud/, see draw_hud.py), the package's
# interface buttons and icons. Sizes of world pictures are world units: the reach circle's picture covers a radius of
# 3.3174 at scale 1.
HUD_DRAWN = {"Battle/range_circle": ("hud/range_circle.png", [6.6348, 6.6348], None),
             "UI/Battle/tower_confirm": ("hud/tick.png", None, None),
             "UI/Battle/panel": ("hud/panel.png", None, [14, 14, 14, 14]),
             "UI/Battle/highlight": ("hud/highlight.png", None, None),
             "UI/Battle/hero_frame_selected": ("hud/highlight.png", None, None),
             "UI/Battle/wave_arrow": ("hud/wave_arrow.png", None, None),
             "effects/speech_bubble": ("hud/speech_bubble.png", [2.4, 1.2], None)}
HUD_BUTTONS = {"UI/Battle/speed_x1": "button_square/button_square_60.png",
               "UI/Battle/speed_x2": "button_square/button_square_60-active.png"}
UI_ICONS = "/usr/share/games/wesnoth/1.16/images/icons"  # the package's interface icons
HUD_ICONS = {"UI/Battle/lock": "action/lock_30.png"}
# The result popup's stars, by difficulty: the package has none, so the window draws the star sign
# in its own font, in each difficulty's colour.
STARS = {"UI/Battle/star_normal": [1, 0.8, 0.15], "UI/Battle/star_nightmare": [0.7, 0.85, 1],
         "UI/Battle/star_hell": [1, 0.3, 0.2]}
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
# The power-ups by item id (meteor, frost, healing ward, guardian, land mine): the bag's buttons, the shop's and the
# research screen's cells show the same picture of each.
POWER_UPS = [("item_meteor", "attacks/fireball.png"), ("item_frost", "attacks/iceball.png"),
             ("item_healing_ward", "icons/potion_red_medium.png"), ("item_guardian", "icons/shield_tower.png"),
             ("item_land_mine", "items/bomb.png")]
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
         "Maps/indoor_roof": ("scenery/leanto.png", 2.2),  # the roofed passage over the road
         "Maps/toxic_area": ("terrain/swamp/mud.png", 2.4),  # the poisoned bog across the road
         "Bullets/sense_circle": ("scenery/circle-magic.png", 2.0),
         "Bullets/skill_field": ("scenery/summoning-circle1.png", 2.0),
         "effects/bleed_drops": ("projectiles/mud-glob.png", 0.4),
         "effects/egg_throw": ("projectiles/mud-glob.png", 0.5),
         "effects/silk_cocoon": ("projectiles/web.png", 1.2),
         "effects/silk_break": ("projectiles/web.png", 1.0),
         "effects/final_wave_banner": ("items/orcish-flag.png", 1.5),
         "effects/meteor_warning": ("scenery/circle-magic-glow.png", 1.2),
         # The ent's roots round the unit they hold, and as they fall away.
         "effects/root_rope": ("projectiles/entangle.png", 1.0),
         "effects/root_rope_break": ("projectiles/entangle.png", 1.0)}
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
            "effects/tower_dust": ("halo/saurian-magic-halo-[0-9]*.png", 1.6, 14),
            "effects/yeti_roar": ("halo/saurian-magic-halo-[0-9]*.png", 2.0, 14),
            "Bullets/roar": ("halo/saurian-magic-halo-[0-9]*.png", 2.5, 14),
            "Bullets/fright": ("halo/undead/dark-magic-[0-9]*.png", 1.5, 10),
            "effects/soul_chain": ("halo/undead/dark-magic-[0-9]*.png", 1.2, 10),
            "effects/slow_ring": ("halo/elven/ice-halo[0-9]*.png", 1.0, 14),
            "effects/poison_bubbles": ("halo/woses/shaman-stationary-halo[0-9]*.png", 0.8, 10),
            "Bullets/armor_cut": ("projectiles/misfire-spark-[0-9]*.png", 1.0, 16),
            "effects/armour_crack": ("projectiles/misfire-spark-[0-9]*.png", 0.8, 16),
            "Bullets/fan_slash": ("projectiles/whitemissile-impact-[0-9]*.png", 1.5, 16),
            "Bullets/slash_glow": ("projectiles/whitemissile-impact-[0-9]*.png", 1.2, 16),
            "Bullets/slash_other_0": ("projectiles/whitemissile-impact-[0-9]*.png", 1.0, 16),
            "effects/charge_dust": ("projectiles/whitemissile-impact-[0-9]*.png", 1.0, 16),
            "effects/charge_trail": ("projectiles/whitemissile-impact-[0-9]*.png", 0.8, 16),
            "effects/egg_hatch": ("projectiles/whitemissile-impact-[0-9]*.png", 1.0, 16)}
# Hero portraits in the battle's hero buttons, by hero id; the skill buttons show weapon icons.
PORTRAITS = ["humans/lieutenant.png", "elves/hero.png", "humans/mage-red.png", "humans/mage-white.png",
             "dwarves/lord.png", "elves/shaman.png", "woses/wose.png", "drakes/burner.png",
             "humans/mage-silver.png", "elves/archer.png"]
# Each hero's four skills (0 cast from the button, 1 to 3 passive), by hero id: the battle's skill button and the
# hero room's skill cells.
HERO_SKILL_ICONS = [
    ["attacks/greatsword-human.png", "attacks/battleaxe.png", "attacks/baneblade.png", "attacks/frenzy.png"],
    ["attacks/rock_thrown.png", "attacks/fist-troll.png", "attacks/hammer-dwarven-runic.png", "attacks/hammer-troll.png"],
    ["attacks/bow-elven-magic.png", "attacks/gaze.png", "attacks/bow-short-reinforced.png", "attacks/bow.png"],
    ["attacks/faerie-fire.png", "attacks/touch-faerie.png", "attacks/heater-shield.png", "attacks/quarterstaff.png"],
    ["attacks/touch-undead.png", "attacks/staff-necromantic.png", "attacks/dark-missile.png", "attacks/scythe.png"],
    ["attacks/staff-elven-star.png", "attacks/magic-missile.png", "attacks/curse.png", "attacks/iceball.png"],
    ["attacks/halberd.png", "attacks/rectangular-shield.png", "attacks/axe.png", "attacks/mace-spiked.png"],
    ["attacks/claws-flaming.png", "attacks/fire-breath-drake.png", "attacks/claws-drake.png", "attacks/slam-drake.png"],
    ["attacks/greatsword-elven.png", "attacks/staff-magic.png", "attacks/sword-holy.png", "attacks/lightning.png"],
    ["attacks/lightbeam.png", "attacks/druidstaff.png", "attacks/staff-green.png", "attacks/staff-ruby.png"]]
# The shop's screens: currencies, the VIP ring, the mine, the calendar and the video gifts' chests.
SHOP_SCREENS = {"SpentsIcons/crystal_large": "items/ball-magenta.png", "SpentsIcons/crystal_key_open_large": "items/key2.png",
                "SpentsIcons/vip_point_icon": "icons/ring_gold.png",
                "DailysIcons/rune_random_5_star": "items/talisman-stone.png",
                "DailysIcons/rune_random_3_star": "items/necklace-stone.png", "ShopIcons/vip_ring": "icons/ring_gold.png",
                "ShopIcons/crystal_mine": "scenery/mine-abandoned.png",
                "ShopIcons/daily_chest": "items/chest-plain-closed.png", "ShopIcons/gift_halo": "halo/illuminates-aura.png",
                "ShopIcons/video_chest_0": "items/chest-plain-closed.png", "ShopIcons/video_chest_1": "items/chest.png",
                "ShopIcons/video_chest_2": "items/chest-plain-open.png",
                "Shop/reward_video": "items/chest-open.png"}
# The event screen's pictures the shop's lack.
EVENT_SCREENS = {"DailysIcons/rune_random_4_star": "items/ankh-necklace.png"}
# Each hero's second skin: the next rank of its unit line (the first is the hero's own unit).
HERO_SKINS = ["human-loyalists/general", "elves-wood/champion", "human-magi/arch-mage", "human-magi/white-cleric",
              "dwarves/runemaster", "elves-wood/druid", "woses/wose-elder", "drakes/fire", "human-magi/great-mage",
              "elves-wood/sharpshooter"]
# The hero room's voices on selecting a hero: the package has no voice clips, so its hit cries stand in.
VOICES = {"hero_0": ["human-hit-1.ogg", "human-hit-2.ogg"], "hero_1": ["elf-hit-1.ogg", "elf-hit-2.ogg"],
          "hero_2": ["human-female-hit-1.ogg", "human-female-hit-2.ogg"],
          "hero_3": ["human-old-hit-1.ogg", "human-old-hit-2.ogg"],
          "hero_4": ["dwarf-hit-1.ogg", "dwarf-hit-2.ogg", "dwarf-laugh.wav"],
          "hero_5": ["human-female-hit-3.ogg", "elf-hit-1.ogg"], "hero_6": ["wose-hit.ogg", "wose-attack.ogg"],
          "hero_7": ["drake-hit-1.ogg", "drake-hit-2.ogg"], "hero_8": ["human-hit-3.ogg", "human-hit-4.ogg"],
          "hero_9": ["human-female-hit-1.ogg", "human-female-hit-3.ogg"]}
SOUND = {"Sounds/bow": "bow.ogg", "Sounds/sword": "sword-1.ogg", "Sounds/fire": "fire.wav",
         "Sounds/magic": "magic-holy-1.ogg", "Sounds/explosion": "explosion.ogg", "Sounds/hit": "axe.ogg",
         "Sounds/click": "button.wav", "Sounds/gold": "gold.ogg", "Music/menu": "ambient/morning.ogg"}

# The rune screen: one piece of jewellery per rune kind (the cell draws the star strip), a soft halo for the
# empty sell slot and the enhance and compose glow, and its sounds.
RUNE_KINDS = ["icons/ring_gold.png", "icons/circlet_winged.png", "icons/stone_ring.png", "icons/jewelry_necklace_amber.png",
              "icons/jewelry_butterfly_pin.png", "icons/skull_ring.png", "items/necklace-stone.png", "items/necklace-bone.png",
              "icons/ankh_necklace.png", "icons/jewelry_ring_prismatic.png"]
RUNE_STARS = 5
RUNE_HALO = "halo/holy/halo1.png"
RUNE_SOUNDS = {"Sounds/rune_enhance_success": "magic-holy-1.ogg", "Sounds/rune_enhance_fail": "magic-holy-miss-1.ogg",
               "Sounds/rune_compose": "heal.wav"}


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


def hud_pictures(pictures):
    """The HUD's and popups' own rows: drawn pictures, buttons, icons, and per enemy kind the wave preview's mini icon
    (the unit's still) and the encyclopedia portrait of the new-enemy notice and popup (the unit's still without one)."""
    here = os.path.dirname(os.path.abspath(__file__))
    for path, (file, size, border) in HUD_DRAWN.items():
        if os.path.exists(os.path.join(here, file)):
            row = {"file": file}
            if size:
                row["size"] = size
            if border:
                row["border"] = border
            pictures[path] = row
    for path, file in HUD_BUTTONS.items():
        if os.path.exists(BUTTONS + "/" + file):
            pictures[path] = {"file": "wesnoth_buttons:" + file}
    for path, file in HUD_ICONS.items():
        if os.path.exists(UI_ICONS + "/" + file):
            pictures[path] = {"file": "wesnoth_icons:" + file}
    for i, base in enumerate(ENEMIES):
        still = IMAGES + "/units/" + base + ".png"
        if not os.path.exists(still):
            continue
        pictures["EnemiesIcons/enemy_miniicon_%d" % i] = {"file": pkg(still)}
        portrait = IMAGES + "/portraits/" + base + ".png"
        pictures["GuideEnemies/guide_%d" % i] = {"file": pkg(portrait if os.path.exists(portrait) else still)}


# ---- the world map's pictures ----
WORLD_MAP = {"WorldMap/dot": "misc/dot-white.png",
             "WorldMap/node_normal_0": "terrain/village/human-tile.png",
             "WorldMap/node_normal_1": "terrain/village/human-city-tile.png",
             "WorldMap/node_hard_0": "terrain/village/hut-snow-tile.png",
             "WorldMap/node_hard_1": "terrain/village/human-city-snow-tile.png",
             "WorldMap/node_challenge_0": "terrain/village/orc-tile.png",
             "WorldMap/node_challenge_1": "terrain/village/human-city-ruin-tile.png",
             "WorldMap/node_new": "terrain/village/hut-tile.png",
             "WorldMap/node_glow": "scenery/circle-magic-glow.png",
             "WorldMap/start_here": "items/gohere.png", "WorldMap/lock": "items/key-dark.png",
             "WorldMap/icon_hero": "icons/helmet_crested.png", "WorldMap/icon_upgrade": "icons/crossed_sword_and_hammer.png",
             "WorldMap/icon_rune": "scenery/rune3-glow.png", "WorldMap/icon_trial": "items/sword-holy.png",
             "WorldMap/icon_shop": "items/gold-coins-large.png", "WorldMap/icon_quest": "icons/scroll_red.png",
             "WorldMap/icon_tournament": "misc/laurel.png", "WorldMap/icon_event": "items/chest.png",
             "WorldMap/icon_daily": "items/chest-plain-closed.png", "WorldMap/icon_vip": "icons/circlet_winged.png",
             "WorldMap/icon_settings": "items/hammer-runic.png", "WorldMap/icon_pack_0": "items/chest-plain-open.png",
             "WorldMap/icon_pack_1": "items/chest-open.png", "WorldMap/icon_pack_2": "items/armor-golden.png",
             "WorldMap/icon_invest": "items/gold-coins-medium.png", "WorldMap/icon_video": "items/potion-blue.png",
             "WorldMap/icon_guide": "icons/book.png", "WorldMap/icon_social": "icons/letter_and_ale.png",
             "WorldMap/icon_mine": "scenery/mine-abandoned.png", "WorldMap/icon_backup": "items/stone-tablet.png",
             "WorldMap/icon_more": "icons/bag.png",
             "WorldMap/theme_0": "story/landscape-hills-01.jpg", "WorldMap/theme_1": "story/landscape-mountains-05.jpg",
             "Backgrounds/worldmap_0_0": "story/landscape-hills-01.jpg",
             "Backgrounds/worldmap_0_1": "story/landscape-plain.jpg",
             "Backgrounds/worldmap_0_2": "story/landscape-bridge.jpg",
             "Backgrounds/worldmap_0_3": "story/landscape-hills-02.jpg",
             "Backgrounds/worldmap_1_0": "story/landscape-mountains-05.jpg",
             "Backgrounds/worldmap_1_1": "story/grim-altar.jpg",
             "Backgrounds/worldmap_1_2": "story/landscape-mountains-03.jpg",
             "Backgrounds/worldmap_1_3": "story/landscape-mountains-04.jpg",
             "Backgrounds/trial_hero": "story/landscape-battlefield_nohumans.jpg"}
WORLD_MAP_BUTTONS = {"WorldMap/check": "checkbox-pressed.png", "WorldMap/selected": "fold-arrow.png"}
# The selection's map pictures: the green and frozen lands for maps 0-19, the fire lands after.
MAP_ICONS = ["story/landscape-hills-01.jpg", "story/landscape-plain.jpg", "story/landscape-bridge.jpg",
             "story/landscape-hills-02.jpg", "story/landscape-bridge_sun.jpg", "story/swamp-01.jpg",
             "story/landscape-coast.jpg", "story/swamp-02.jpg", "story/landscape-battlefield.jpg",
             "story/landscape-castle.jpg", "story/landscape-mountains-01.jpg", "story/swamp-03.jpg",
             "story/landscape-mountains-02.jpg", "story/landscape-battlefield_nohumans.jpg",
             "story/landscape-coast.jpg", "story/landscape-mountains-01.jpg", "story/landscape-castle.jpg",
             "story/landscape-mountains-02.jpg", "story/landscape-plain.jpg", "story/landscape-hills-02.jpg",
             "story/landscape-mountains-05.jpg", "story/grim-altar.jpg", "story/landscape-mountains-03.jpg",
             "story/landscape-mountains-04.jpg", "story/grim-altar.jpg"]


def world_map(pictures):
    for path, file in WORLD_MAP.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures[path] = {"file": pkg(IMAGES + "/" + file)}
    for path, file in WORLD_MAP_BUTTONS.items():
        if os.path.exists(BUTTONS + "/" + file):
            pictures[path] = {"file": "wesnoth_buttons:" + file}
    for i, file in enumerate(MAP_ICONS):
        if os.path.exists(IMAGES + "/" + file):
            pictures["MapsIcons/map_icon_%d" % i] = {"file": pkg(IMAGES + "/" + file)}
    if "MapsIcons/map_icon_24" in pictures:  # the tournament's arena
        pictures["MapsIcons/map_icon_3_5"] = pictures["MapsIcons/map_icon_24"]
    for i, portrait in enumerate(PORTRAITS):
        if os.path.exists(IMAGES + "/portraits/" + portrait):
            pictures["HerosIcons/Hero_%d/hero_large_%d" % (i, i)] = {"file": pkg(IMAGES + "/portraits/" + portrait)}


def picture(file, size, pivot=(0.5, 0.5)):
    return {"file": pkg(IMAGES + "/" + file), "size": [size, size], "pivot": list(pivot)}


def tower_rows(pictures):
    """Tower_<kind>_<level>_<branch>: the building where the package has one, else the unit (golems)."""
    for i, base in enumerate(TOWERS):
        row = unit(base, [1.4, 1.4], [0.5, 0.2]).get("")
        for level in range(4):
            for branch in range(2):
                key = "%d_%d_%d" % (i, level, branch)
                building = TOWER_BUILDINGS.get(key) or TOWER_BUILDINGS.get("%d_%d_0" % (i, level))
                own = unit(TOWER_UNIT_ROWS[key], [1.4, 1.4], [0.5, 0.2]).get("") if key in TOWER_UNIT_ROWS else None
                if building and os.path.exists(IMAGES + "/" + building):
                    pictures["Towers/tower_" + key] = picture(building, PLOT[1])
                elif own:
                    pictures["Towers/tower_" + key] = own
                elif row:
                    pictures["Towers/tower_" + key] = row
    for key, base in TOWER_UNITS.items():
        still = IMAGES + "/units/" + base + ".png"
        if os.path.exists(still):
            pictures["Towers/tower_" + key] = {"file": pkg(still), "size": [0.95, 0.95], "pivot": [0.5, 0.15]}
    if os.path.exists(IMAGES + "/" + GOLEM_BASE):
        pictures["Towers/golem_base"] = picture(GOLEM_BASE, PLOT[1])


def land_rows(pictures):
    """Terrain/<land>/<part>_<i> for every land, the plot and its flag."""
    for land, parts in LANDS.items():
        for part in ("ground", "road", "verge"):
            files = [f for f in parts[part] if os.path.exists(IMAGES + "/" + f)]
            for i, file in enumerate(files):
                pictures["Terrain/%s/%s_%d" % (land, part, i)] = {"file": pkg(IMAGES + "/" + file)}
        if parts["ground"] and os.path.exists(IMAGES + "/" + parts["ground"][0]):
            pictures["Terrain/%s/underlay" % land] = {"file": pkg(IMAGES + "/" + parts["ground"][0])}
        for part in ("edge", "prop", "decal"):
            found = [(f, size) for f, size in parts[part] if os.path.exists(IMAGES + "/" + f)]
            for i, (file, size) in enumerate(found):
                pictures["Terrain/%s/%s_%d" % (land, part, i)] = picture(file, size, (0.5, 0.35))
    if os.path.exists(IMAGES + "/" + PLOT[0]):
        pictures["MapObjects/build_point"] = picture(PLOT[0], PLOT[1])
    flag = frames(PLOT_FLAG[0])
    if flag:
        pictures["MapObjects/build_flag"] = {"file": flag[0], "frames": flag, "fps": 6,
                                             "size": [PLOT_FLAG[1], PLOT_FLAG[1]], "pivot": [0.86, 0.16]}


# ---- the encyclopedia's pictures and tower voices ----
GUIDE_TIPS = ["items/orcish-flag.png", "items/armor.png", "units/human-loyalists/spearman.png",
              "portraits/humans/lieutenant.png", "items/potion-red.png", "misc/laurel.png",
              "scenery/rune3-glow.png", "units/monsters/gryphon.png"]
# The rune kinds: the package's six rune stones, then four of them glowing; every star shows the kind's stone.
GUIDE_RUNES = ["scenery/rune%d.png" % (k + 1) for k in range(6)] + ["scenery/rune%d-glow.png" % (k + 1) for k in range(4)]
RUNE_STARS = 5
# Per tower kind the voice of each data row (levels 0-2, level 3's two branches): the kind's own attack sounds.
TOWER_VOICES = [["bow-puny.ogg", "bow.ogg", "crossbow.ogg", "bow-puny-fire.ogg", "crossbow-fire.ogg"],
                ["sword-1.ogg", "spear.ogg", "mace.ogg", "human-hit-3.ogg", "flail.ogg"],
                ["magic-missile-1.ogg", "magic-missile-2.ogg", "magic-missile-3.ogg", "fire.wav", "magic-thorns-1.ogg"],
                ["sling-big.ogg", "mud-fist.ogg", "rumble.ogg", "petrified.ogg", "wose-attack.ogg"]]


def encyclopedia(pictures, sounds):
    """The guide's tower pictures (the towers' icons), rune stones, tip pictures and tower voices."""
    for key, row in list(pictures.items()):
        if key.startswith("TowerIcons/tower_"):
            pictures["GuideTowers/" + key[len("TowerIcons/"):]] = {"file": row["file"]}
    for kind, file in enumerate(GUIDE_RUNES):
        if os.path.exists(IMAGES + "/" + file):
            pictures["GuideRunes/rune_guide_%d" % kind] = {"file": pkg(IMAGES + "/" + file)}
            for star in range(RUNE_STARS):
                pictures["RunesIcons/rune_%d_%d" % (star, kind)] = {"file": pkg(IMAGES + "/" + file)}
    for i, file in enumerate(GUIDE_TIPS):
        if os.path.exists(IMAGES + "/" + file):
            pictures["GameplayTips/%d" % i] = {"file": pkg(IMAGES + "/" + file)}
    for kind, files in enumerate(TOWER_VOICES):
        for row, file in enumerate(files):
            if os.path.exists(SOUNDS + "/" + file):
                sounds["Voices/tower_%d_%d" % (kind, row)] = "wesnoth_sounds:" + file


def main():
    pictures = {}
    groups = (("Enemies/enemy_", ENEMIES, [1.1, 1.1]), ("Soldiers/soldier_", TROOPS, [1.0, 1.0]),
              ("Heros/hero_", HEROES, [1.3, 1.3]))
    for prefix, bases, size in groups:
        for i, base in enumerate(bases):
            for suffix, row in unit(base, size, [0.5, 0.2]).items():
                pictures[prefix + str(i) + suffix] = row
    tower_rows(pictures)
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
    for table in (SCENERY, BACKGROUNDS, ICONS, QUEST_ICONS, TOURNAMENT, SOCIAL_ICONS, HUD, SHOP_SCREENS, EVENT_SCREENS):
        for path, file in table.items():
            if os.path.exists(IMAGES + "/" + file):
                pictures[path] = {"file": pkg(IMAGES + "/" + file)}
    for skill, file in SKILLS.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures["SkillIcons/" + skill] = {"file": pkg(IMAGES + "/" + file)}
    for i, file in enumerate(SHOP):
        if os.path.exists(IMAGES + "/" + file):
            pictures["Shop/gem_%d" % i] = {"file": pkg(IMAGES + "/" + file)}
    for i, (name, file) in enumerate(POWER_UPS):
        if os.path.exists(IMAGES + "/" + file):
            pictures["Shop/power_up_%d" % i] = {"file": pkg(IMAGES + "/" + file)}
            pictures["UI/Battle/" + name] = {"file": pkg(IMAGES + "/" + file)}
    for path, (file, size) in WORLD.items():
        if os.path.exists(IMAGES + "/" + file):
            pictures[path] = {"file": pkg(IMAGES + "/" + file), "size": [size, size]}
    for path, (pattern, size, fps) in ANIMATED.items():
        found = frames(pattern)
        if found:
            pictures[path] = {"frames": found, "fps": fps, "size": [size, size]}
    # Tower menu icons and the barracks' and sentinel's renderers name a tower by kind and row
    # (row = level, and 4 for the second level-3 branch); they show the same building.
    for i in range(len(TOWERS)):
        for level in range(5):
            row = pictures.get("Towers/tower_%d_%d_%d" % ((i,) + ((level, 0) if level < 4 else (3, 1))))
            if row:
                pictures["TowerIcons/tower_%d_%d" % (i, level)] = {"file": row["file"]}
                pictures["towers/tower_%d_%d" % (i, level)] = row
    land_rows(pictures)
    for i in range(len(TROOPS)):
        if "Soldiers/soldier_%d" % i in pictures:
            pictures["soldiers/soldier_%d" % i] = pictures["Soldiers/soldier_%d" % i]
    for path in ("Towers/mage_dragon", "towers/mage_dragon"):
        for suffix, row in unit("drakes/fire", [1.6, 1.6], [0.5, 0.2]).items():
            pictures[path + suffix] = row
    for suffix, row in unit("woses/wose", [1.0, 1.0], [0.5, 0.2]).items():
        pictures["Towers/tree_minion" + suffix] = row
    for i, (portrait, icons) in enumerate(zip(PORTRAITS, HERO_SKILL_ICONS)):
        if os.path.exists(IMAGES + "/portraits/" + portrait):
            pictures["HerosIcons/Hero_%d/hero_icon_%d" % (i, i)] = {"file": pkg(IMAGES + "/portraits/" + portrait)}
        for k, icon in enumerate(icons):
            if os.path.exists(IMAGES + "/" + icon):
                pictures["HerosIcons/Hero_%d/hero_skill_icon%d_%d" % (i, k, i)] = {"file": pkg(IMAGES + "/" + icon)}
    # The combat words: the package has no such pictures, so the window draws them in its own font.
    for path, (word, color) in WORDS.items():
        pictures[path] = {"word": word, "color": color, "size": [1.1, 0.45]}
    for path, color in STARS.items():
        pictures[path] = {"word": "\u2605", "color": color, "size": [1, 1]}
    if os.path.exists(BUTTONS + "/checkbox-pressed@2x.png"):
        pictures["ShopIcons/achieved"] = {"file": "wesnoth_buttons:checkbox-pressed@2x.png"}
    if os.path.exists(BUTTONS + "/classic/pause.png"):
        pictures["UI/Battle/pause"] = {"file": "wesnoth_buttons:classic/pause.png"}
    if os.path.exists(IMAGES + "/attacks/blank-border.png"):
        for state in ("hero_frame", "hero_frame_selected"):
            pictures["UI/Battle/" + state] = {"file": pkg(IMAGES + "/attacks/blank-border.png")}
    for kind, file in enumerate(RUNE_KINDS):
        if os.path.exists(IMAGES + "/" + file):
            for star in range(RUNE_STARS):
                pictures["RunesIcons/rune_%d_%d" % (star, kind)] = {"file": pkg(IMAGES + "/" + file)}
    if os.path.exists(IMAGES + "/" + RUNE_HALO):
        for star in range(RUNE_STARS):
            pictures["RunesIcons/rune_%d_bg" % star] = {"file": pkg(IMAGES + "/" + RUNE_HALO)}
        pictures["RunesIcons/glow"] = {"file": pkg(IMAGES + "/" + RUNE_HALO)}
    hud_pictures(pictures)
    world_map(pictures)
    for i, skins in enumerate(zip(HEROES, HERO_SKINS)):
        for skin, base in enumerate(skins):
            if os.path.exists(IMAGES + "/units/" + base + ".png"):
                pictures["HerosIcons/Hero_%d/hero_skin%d_%d" % (i, skin, i)] = {"file": pkg(IMAGES + "/units/" + base + ".png")}
    sounds = {path: "wesnoth_sounds:" + file for path, file in SOUND.items() if os.path.exists(SOUNDS + "/" + file)}
    sounds.update({path: "wesnoth_sounds:" + file for path, file in RUNE_SOUNDS.items() if os.path.exists(SOUNDS + "/" + file)})
    for hero, files in VOICES.items():
        for i, file in enumerate(files):
            if os.path.exists(SOUNDS + "/" + file):
                sounds["Voices/%s_%d" % (hero, i)] = "wesnoth_sounds:" + file
    encyclopedia(pictures, sounds)
    manifest = {"roots": {"wesnoth": IMAGES, "wesnoth_sounds": SOUNDS, "wesnoth_buttons": BUTTONS,
                          "wesnoth_icons": UI_ICONS},
                "pictures": pictures, "sounds": sounds}
    text = json.dumps(manifest, indent=1, sort_keys=True) + "\n"
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "manifest.json")
    if "--check" in sys.argv:
        # The shipped file must be this script's output, or the next run drops what was added by hand.
        with open(path) as shipped:
            if shipped.read() != text:
                print("manifest.json differs from what make_manifest.py writes: run it and keep both")
                sys.exit(1)
        print("manifest.json is current")
        return
    with open(path, "w") as out:
        out.write(text)
    print("%d pictures, %d sounds" % (len(pictures), len(sounds)))


main()
