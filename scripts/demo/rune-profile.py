#!/usr/bin/env python3
"""Prints a rune section for prepare-profile.py: hero 0 wears six runes of
star index 3 (three set bonuses: two each of kinds 0, 1 and 3), and the bag
holds 30 more runes of stars 1 to 3 and mixed levels, after three 4-star runes
of kind 9 to compose (the bag's first row); sets 0 and 1 open, a bag of 60.

  D=$(mktemp -d)
  scripts/demo/prepare-profile.py $D played money='{"g":5000.0,"0":5000.0}' \
      assetsory_data="$(scripts/demo/rune-profile.py)"
"""
import json,random
random.seed(41)
runes=[]; uid=0
worn=[]
for slot,kind in enumerate([0,0,1,1,3,3]):
    runes.append({"i":kind,"q":1,"t":12,"0":3,"1":5+slot,"5":uid}); worn.append({"0":uid,"1":slot}); uid+=1
for k in range(30):
    star=random.choice([0,0,1,1,1,2,2]); level=random.choice([0,0,0,1,2,3,5,8,12])
    runes.append({"i":random.randrange(10),"q":1,"t":12,"0":star,"1":level,"5":uid}); uid+=1
# three 4-star runes of kind 9 to compose, first in the bag
for k in range(3):
    runes.append({"i":9,"q":1,"t":12,"0":3,"1":k,"5":uid}); uid+=1
data={"0":{"2":60,"4":runes,"5":uid,"3":{"0":{"1":worn}},"11":[0,1]}}
print(json.dumps(data,separators=(',',':')))
