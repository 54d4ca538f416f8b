#!/usr/bin/env python3
"""Writes the campaign's later hospitals (content/levels/hospital_2.json, hospital_3.json) from
the compact descriptions below and the pieces every hospital shares (scripts/levels/kit.json:
materials, templates, the canvas, the managers, and one of each piece: a bed pad, a wing's gate,
the cash desk, the wax room...).

  scripts/levels/make_levels.py                 write both levels
  scripts/levels/make_levels.py --check         exit 1 when a committed level differs from a fresh one
  scripts/levels/make_levels.py --kit-from LEVEL  take the shared pieces from LEVEL into kit.json

Positions are world units; the camera looks north (+z), so the street side is south (-z).
Beds face north (their headboard), their patient gets up 2 units south of them.
"""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
KIT = os.path.join(HERE, "kit.json")
LEVELS = os.path.join(ROOT, "content", "levels")

WALL_H = 1.6
WALL_T = 0.4

# ---------------------------------------------------------------- the hospitals

HOSPITAL_2 = {
    "file": "hospital_2.json",
    "theme": "CityBlock",
    # A clinic on a city street: one long hall, the wax room open beside the door from the start
    # (syrup patients and the wax treatment come early), a back ward through a gate.
    "pile": 120,
    "upgrade": 3800,
    "patients": 20,
    "materials": {"Floor": [0.86, 0.89, 0.92], "FloorTile": [0.78, 0.84, 0.90], "Wall": [0.36, 0.62, 0.70]},
    "hall": (-18, 18, -9, 9),
    "walls": [
        ("Wall_South", (-18, -9), (18, -9)),
        ("Wall_West", (-18, -9), (-18, 9)),
        ("Wall_East", (18, -9), (18, 9)),
        ("Wall_North_West", (-18, 9), (-4.5, 9)),
        ("Wall_North_East", (5.5, 9), (18, 9)),
        ("Wall_Ward_West", (-12, 9), (-12, 17)),
        ("Wall_Ward_East", (12, 9), (12, 17)),
        ("Wall_Ward_North", (-12, 17), (12, 17)),
    ],
    "player": (1.5, 2.2),
    "helper": (-4, 2.2),
    "entrance": (-8, -7.5),
    "wait": (-8, -4.5), "bench": -2.6,
    "exit": (14, -7.8),
    "next_spot": (-13.5, -5.5),  # where the way on to the next hospital opens: by the door, clear of the queue
    "desk": (2, -5),
    "wax": (-14, -0.5),
    "upgrade_zone": (8.5, -5),
    "helper_zone": (12.5, -4.5),
    "beds": [(5, -0.5), (-2.5, 5)],
    # (number, x, z, price): the hall's two rows first, cheapest by the start
    "pads": [
        (1, 8.5, -0.5, 40), (2, 3, 5, 70), (3, 12, -0.5, 150), (4, 6.5, 5, 240), (5, -6, 5, 320),
        (6, 15.5, -0.5, 440), (7, 10, 5, 520), (8, -9.5, 5, 710), (9, 13.5, 5, 860),
    ],
    "wings": [
        {"name": "Area_Ward", "id": 1, "price": 1110, "side": "N", "gate": (0.5, 9), "rect": (-12, 12, 9, 17),
         "label": "BACK WARD",
         "pads": [(10, -9, 13, 1250), (11, -5, 13, 1850), (12, -1, 13, 3350), (13, 3, 13, 3400), (14, 7, 13, 4900)]},
    ],
    "decor": [
        ("Fan", "Fan_West", (-16, 6.5)), ("Fan", "Fan_East", (16.5, 2.5)),
        ("Cross_Sign", "Cross_Sign", (16.5, -7.5)), ("Pill_Statue", "Pill_Statue", (-16.5, -7)),
        ("Plant", "Plant_1", (-11.5, -7.8)), ("Plant", "Plant_2", (-4.2, -7.8)), ("Plant", "Plant_3", (17, 7.8)),
    ],
}

HOSPITAL_3 = {
    "file": "hospital_3.json",
    "theme": "Seaside",
    # A hospital on the seafront: a wide hall, a north ward and an east wing through gates, the
    # wax room at the far west end: long walks, where the helper and faster feet pay.
    "pile": 150,
    "upgrade": 4200,
    "patients": 24,
    "materials": {"Floor": [0.98, 0.95, 0.88], "FloorTile": [0.92, 0.88, 0.78], "Wall": [0.30, 0.56, 0.86]},
    "hall": (-16, 16, -10, 6),
    "walls": [
        ("Wall_South", (-16, -10), (16, -10)),
        ("Wall_West", (-16, -10), (-16, 6)),
        ("Wall_East_South", (16, -10), (16, -7)),
        ("Wall_East_North", (16, 3), (16, 6)),
        ("Wall_North_West", (-16, 6), (-5, 6)),
        ("Wall_North_East", (5, 6), (16, 6)),
        ("Wall_Ward_West", (-12, 6), (-12, 16)),
        ("Wall_Ward_East", (12, 6), (12, 16)),
        ("Wall_Ward_North", (-12, 16), (12, 16)),
        ("Wall_Wing_South", (16, -10), (28, -10)),
        ("Wall_Wing_North", (16, 6), (28, 6)),
        ("Wall_Wing_East", (28, -10), (28, 6)),
    ],
    "player": (3, -1.5),
    "helper": (-6, -1.5),
    "entrance": (-6.5, -8.5),
    "wait": (-6.5, -3), "bench": -2.6,
    "exit": (12, -8.8),
    "next_spot": (12.5, -4.5),  # by the exit: the door's side has the wax room and the queue
    "desk": (0, -6.5),
    "wax": (-12.5, -6.5),
    "upgrade_zone": (5, -6.5),
    "helper_zone": (8.5, -7),
    "beds": [(1, 1), (-2.5, 1)],
    "pads": [
        (1, 4.5, 1, 40), (2, -6, 1, 110), (3, 8, 1, 220), (4, -9.5, 1, 340), (5, 11.5, 1, 470),
        (6, -13, 1, 620),
    ],
    "wings": [
        {"name": "Area_Ward", "id": 1, "price": 1050, "side": "N", "gate": (0, 6), "rect": (-12, 12, 6, 16),
         "label": "NORTH WARD",
         "pads": [(7, -9, 11, 700), (8, -5.5, 11, 750), (9, -2, 11, 800), (10, 1.5, 11, 2600),
                  (11, 5, 11, 3200), (12, 8.5, 11, 3600)]},
        {"name": "Area_Wing", "id": 2, "price": 3800, "side": "E", "gate": (16, -2), "rect": (16, 28, -10, 6),
         "label": "SEA WING",
         "pads": [(13, 18.7, -6, 4500), (14, 22.3, -6, 4500), (15, 25.9, -6, 4500), (16, 22.3, -1, 4500),
                  (17, 25.9, -1, 4500), (18, 18.7, 4, 4500), (19, 22.3, 4, 4500), (20, 25.9, 4, 4500)]},
    ],
    "decor": [
        ("Fan", "Fan_West", (-14, 4)), ("Fan", "Fan_East", (14, 4.5)),
        ("Cross_Sign", "Cross_Sign", (14.5, -8.5)), ("Pill_Statue", "Pill_Statue", (-10, 14.5)),
        ("Plant", "Plant_1", (-14.5, -1.5)), ("Plant", "Plant_2", (26.5, -8.5)), ("Plant", "Plant_3", (10.5, 14.5)),
    ],
}

HOSPITALS = [HOSPITAL_2, HOSPITAL_3]

# ---------------------------------------------------------------- the shared pieces

# Objects taken whole from the first hospital: what every hospital needs and sets nothing of its own.
KIT_OBJECTS = ["GameManager", "Assets", "Sound_Manager", "Main Camera", "Canvas", "Next_Goal", "Offer_Focus",
               "Tutorial_Markers", "Hotspot_Pill", "Hotspot_Syrup", "Player", "Decorations"]
KIT_HOSPITAL = ["ExitDoor", "EntranceDoor", "Customers", "WaitPlace", "CustomerDropPosition", "Zones", "GroundPosition",
                "PlayerInfo_ArrowDir", "CashDesk", "WaxPlace", "Helper_AI"]


def find(objs, name):
    for o in objs:
        if o["name"] == name:
            return o
        r = find(o.get("children", []), name)
        if r:
            return r
    return None


def extract_kit(level_path):
    with open(level_path) as f:
        level = json.load(f)
    objs = level["objects"]
    hospital = find(objs, "Hospital")
    kit = {k: level[k] for k in ("format", "layers", "tags", "materials", "sprites", "textures", "templates")}
    kit["objects"] = {name: find(objs, name) for name in KIT_OBJECTS}
    kit["hospital"] = {name: find(hospital["children"], name) for name in KIT_HOSPITAL}
    kit["bedPad"] = find(objs, "Pad_Bed_1")
    kit["gate"] = find(objs, "Wall_East_Gate")
    with open(KIT, "w") as f:
        f.write(dump(kit) + "\n")


# ---------------------------------------------------------------- building blocks

def retarget(node, old, new):
    """Every path string starting with `old` now starts with `new` (a copied piece's own references)."""
    if isinstance(node, dict):
        return {k: retarget(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [retarget(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + "/")):
        return new + node[len(old):]
    return node


def at(obj, x, z, y=None):
    p = obj.get("position", [0, 0, 0])
    obj["position"] = [x, p[1] if y is None else y, z]
    return obj


def child(obj, name):
    for c in obj.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)


def label(obj, text):
    obj["components"]["Label"]["text"] = text


def wall(name, a, b):
    """A straight wall along a floor's edge from a to b, standing outside it: away from the middle (0, 0)."""
    (x0, z0), (x1, z1) = a, b
    if z0 == z1:
        size = [abs(x1 - x0) + WALL_T * 2, WALL_H, WALL_T]
        pos = [(x0 + x1) / 2, 0, z0 + (WALL_T / 2 if z0 >= 0 else -WALL_T / 2)]
    else:
        size = [WALL_T, WALL_H, abs(z1 - z0) + WALL_T * 2]
        pos = [x0 + (WALL_T / 2 if x0 >= 0 else -WALL_T / 2), 0, (z0 + z1) / 2]
    box = {"size": size, "center": [0, WALL_H / 2, 0]}
    return {"name": name, "layer": "Wall", "position": pos,
            "components": {"Collider": dict(shape="Box", **box), "MeshRenderer": dict(shape="Box", material="Wall", **box)}}


def bed_pad(kit, parent, number, x, z, price, active=True):
    name = "Pad_Bed_%d" % number
    pad = retarget(copy.deepcopy(kit["bedPad"]), "Hospital/Pads/Pad_Bed_1", parent + "/" + name)
    pad["name"] = name
    at(pad, x, z)
    hs = pad["components"]["Manager_Hotspot"]
    hs["CURENT_ID"] = number
    hs["hotspotPrice"] = price
    label(child(pad, "Price"), str(price))
    if not active:
        pad["active"] = False
    return pad


def gate_pad(kit, wing):
    """A wing's gate: the wall piece that stands in its opening and the pad before it that buys it."""
    gx, gz = wing["gate"]
    side = wing["side"]
    name = "Gate_" + wing["name"].split("_", 1)[1]
    path = "Hospital/Walls/" + name
    g = retarget(copy.deepcopy(kit["gate"]), "Hospital/Walls/Wall_East_Gate", path)
    g["name"] = name
    length = 10
    # The kit's gate stands in an east wall with its pad 1.6 units inside: turn the numbers to the side.
    inward = {"E": (-1.6, 0), "W": (1.6, 0), "N": (0, -1.6)}[side]
    across = side == "N"
    # The gate stands on the wall's line, half its thickness outside the hall's floor.
    g["position"] = {"E": [gx + WALL_T / 2, 0, gz], "W": [gx - WALL_T / 2, 0, gz], "N": [gx, 0, gz + WALL_T / 2]}[side]
    hs = g["components"]["Manager_Hotspot"]
    hs["hotspotPrice"] = wing["price"]
    hs["CURENT_ID"] = wing["id"]
    hs["ManagerPlanes"] = wing["name"]
    col = g["components"]["Collider"]
    col["size"] = [3, 2, 2.4] if across else [2.4, 2, 3]
    col["center"] = [inward[0], 1, inward[1]]
    gate = child(g, "Gate")
    gsize = [length, WALL_H, WALL_T] if across else [WALL_T, WALL_H, length]
    for c in ("Collider", "MeshRenderer"):
        gate["components"][c]["size"] = gsize
    for part in ("Pad", "Fill", "Progress"):
        p = child(g, part)
        p["position"] = [inward[0], p["position"][1], inward[1]]
        mesh = p["components"]["MeshRenderer"]
        if across:
            mesh["size"] = [mesh["size"][2], 1, mesh["size"][0]]
    for part, dx in (("Sells", -0.3), ("Lock", 0.0), ("Coin", -0.95), ("Price", 0.35)):
        p = child(g, part)
        p["position"] = [inward[0] + dx, p["position"][1], inward[1]]
    label(child(g, "Price"), str(wing["price"]))
    sign = child(g, "Sign")
    label(sign, wing["label"])
    sign["components"]["Label"]["size"][0] = 20 + 16 * len(wing["label"])
    sign["position"] = [3.2, 2.3, 0] if across else [0, 2.3, 3.2]
    return g


def wing_area(kit, wing):
    x0, x1, z0, z1 = wing["rect"]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0, z1 - z0
    name = wing["name"]
    plane = name + "/Plane_1"
    # The wing's walkable floor reaches a unit back through the gate so the two floors join.
    nav = {"E": ([w + 1, 0.2, d], [-0.5, -0.1, 0]), "W": ([w + 1, 0.2, d], [0.5, -0.1, 0]),
           "N": ([w, 0.2, d + 1], [0, -0.1, -0.5])}[wing["side"]]
    pads = [bed_pad(kit, plane, n, x - cx, z - cz, price, active=False) for (n, x, z, price) in wing["pads"]]
    children = [{"name": "Floor", "active": False, "position": [0, -0.01, 0],
                 "components": {"NavFloor": {"size": nav[0], "center": nav[1]}}}] + pads
    return {"name": name,
            "components": {"Manager_Planes": {"ListPlanes": [plane],
                                              "purchaseArea": "Hospital/Walls/Gate_%s/Pad" % name.split("_", 1)[1],
                                              "isPlanesActive": False}},
            "children": [{"name": "Plane_1", "position": [cx, 0.01, cz],
                          "components": {"MeshRenderer": {"shape": "Plane", "material": "Marker", "size": [w, 1, d]},
                                         "Controller_Plane": {"MVisiblePlane": "FloorTile", "MInVisiblePlane": "Marker",
                                                              "ListHotspots": [plane + "/" + c["name"] for c in children]}},
                          "children": children}]}


def plant(name, x, z):
    return {"name": name, "position": [x, 0, z], "children": [
        {"name": "Pot", "components": {"MeshRenderer": {"shape": "Cylinder", "material": "Pot", "size": [0.8, 0.7, 0.8], "center": [0, 0.35, 0], "castShadow": True}}},
        {"name": "Leaves", "position": [0, 1.2, 0], "components": {"MeshRenderer": {"shape": "Sphere", "material": "Leaves", "size": [1.2, 1.1, 1.2], "castShadow": True}}},
        {"name": "Top", "position": [0.15, 1.8, -0.1], "components": {"MeshRenderer": {"shape": "Sphere", "material": "Leaves", "size": [0.7, 0.7, 0.7]}}},
    ]}


# ---------------------------------------------------------------- one hospital

def build(kit, h):
    level = {k: copy.deepcopy(kit[k]) for k in ("format", "layers", "tags", "materials", "sprites", "textures", "templates")}
    for m, rgb in h["materials"].items():
        level["materials"][m] = {"color": rgb}
    level["materials"]["Pot"] = {"color": [0.78, 0.42, 0.28]}
    level["materials"]["Leaves"] = {"color": [0.24, 0.58, 0.30]}
    level["templates"]["Money"]["components"]["Misc_Money"]["CurrencyValue"] = h["pile"]
    objs = kit["objects"]
    hk = kit["hospital"]
    x0, x1, z0, z1 = h["hall"]
    hw, hd, hcx, hcz = x1 - x0, z1 - z0, (x0 + x1) / 2, (z0 + z1) / 2

    manager = copy.deepcopy(objs["GameManager"])
    mg = manager["components"]["Manager_Game"]
    mg["Max_Patient_Limit"] = h["patients"]
    mg["Upgrade_price"] = h["upgrade"]
    manager["components"]["Manager_Upgrades"]["ListHospitalBeds"] = ["Hospital/Beds/Bed_%d" % (i + 1) for i in range(len(h["beds"]))]

    canvas = copy.deepcopy(objs["Canvas"])
    for btn in ("BTN_Stack", "BTN_Speed", "BTN_Buffer", "BTN_Skill"):
        label(child(child(child(canvas, "Upgrade_Dialog"), btn), "TXT_Price"), str(h["upgrade"]))

    dx, dz = h["desk"]
    desk = at(copy.deepcopy(hk["CashDesk"]), dx, dz)
    pill = at(copy.deepcopy(objs["Hotspot_Pill"]), dx - 0.6, dz + 3.0)
    wx, wz = h["wax"]
    wax = at(copy.deepcopy(hk["WaxPlace"]), wx, wz)
    syrup = at(copy.deepcopy(objs["Hotspot_Syrup"]), wx, wz)

    zones = copy.deepcopy(hk["Zones"])
    at(child(zones, "Upgrade_Zone"), *h["upgrade_zone"])
    label(child(child(zones, "Upgrade_Zone"), "Price"), str(h["upgrade"]))
    at(child(zones, "Helper_Hire_Zone"), *h["helper_zone"])

    wait = at(copy.deepcopy(hk["WaitPlace"]), *h["wait"])
    child(wait, "Bench")["position"][0] = h["bench"]
    ex, ez = h["entrance"]
    beds = [{"name": "Bed_%d" % (i + 1), "template": "HospitalBed", "position": [x, 1.1, z]} for i, (x, z) in enumerate(h["beds"])]
    pads = [bed_pad(kit, "Hospital/Pads", n, x, z, price) for (n, x, z, price) in h["pads"]]
    walls = [wall(name, a, b) for (name, a, b) in h["walls"]] + [gate_pad(kit, w) for w in h["wings"]]
    helper = at(copy.deepcopy(hk["Helper_AI"]), *h["helper"])
    floor_box = {"size": [hw, 0.2, hd], "center": [0, -0.1, 0]}
    hospital = {"name": "Hospital", "children": [
        {"name": "Floor", "layer": "Ground", "position": [hcx, 0, hcz],
         "components": {"MeshRenderer": dict(shape="Box", material="Floor", **floor_box)}},
        at(copy.deepcopy(hk["ExitDoor"]), *h["exit"]),
        at(copy.deepcopy(hk["EntranceDoor"]), ex, ez),
        at(copy.deepcopy(hk["Customers"]), ex, ez),
        wait,
        at(copy.deepcopy(hk["CustomerDropPosition"]), h["player"][0], h["player"][1] - 2),
        zones,
        {"name": "Beds", "children": beds},
        copy.deepcopy(hk["GroundPosition"]),
        {"name": "Treatment_POS_1", "position": [dx - 0.6, 0, dz + 3.0]},
        {"name": "Treatment_POS_2", "position": [wx, 0, wz]},
        {"name": "Pads", "children": pads},
        copy.deepcopy(hk["PlayerInfo_ArrowDir"]),
        desk,
        wax,
        helper,
        {"name": "FloorCollider", "layer": "Ground", "position": [hcx, 0, hcz], "components": {"Collider": dict(shape="Box", **floor_box)}},
        {"name": "Walls", "children": walls},
        {"name": "NextHospital_Spot", "position": [h["next_spot"][0], 0, h["next_spot"][1]]},
    ]}

    navigation = {"name": "Navigation", "components": {"NavMeshSurface": {}, "CNavigationBaker": {"surfaces": ["Navigation"]}},
                  "children": [{"name": "Floor_Main", "position": [hcx, 0, hcz], "components": {"NavFloor": floor_box}}]}

    # The tutorial's markers stand where a first game's steps would: the first bed, the pills, the desk.
    markers = copy.deepcopy(objs["Tutorial_Markers"])
    b1x, b1z = h["beds"][0]
    at(child(markers, "Marker_0"), b1x + 0.5, b1z - 3.5)
    at(child(markers, "Marker_1"), dx - 0.6, dz + 3.0)
    at(child(markers, "Marker_2"), b1x, b1z)
    at(child(markers, "Marker_3"), dx - 0.5, dz + 1.35)

    kit_decor = objs["Decorations"]
    decor = []
    for kind, name, (x, z) in h["decor"]:
        if kind == "Plant":
            decor.append(plant(name, x, z))
        else:
            proto = copy.deepcopy(find(kit_decor["children"], {"Fan": "Fan_West", "Cross_Sign": "Cross_Sign", "Pill_Statue": "Pill_Statue"}[kind]))
            proto["name"] = name
            decor.append(at(proto, x, z))

    camera = copy.deepcopy(objs["Main Camera"])
    # An upright screen keeps the street to a strip: its drawing knows where the hall's front wall is.
    camera["components"]["Camera"]["nearEdge"] = z0 - 0.6
    player = at(copy.deepcopy(objs["Player"]), *h["player"])
    surroundings = {"name": "Surroundings", "components": {"Misc_Surroundings": {"entrance": "Hospital/EntranceDoor", "theme": h["theme"]}}}

    level["objects"] = [
        manager, copy.deepcopy(objs["Assets"]), copy.deepcopy(objs["Sound_Manager"]), camera,
        hospital, canvas, navigation,
    ] + [wing_area(kit, w) for w in h["wings"]] + [
        copy.deepcopy(objs["Next_Goal"]), copy.deepcopy(objs["Offer_Focus"]), markers, surroundings,
        {"name": "Decorations", "children": decor}, pill, syrup, player,
    ]
    return level


# ---------------------------------------------------------------- output

def dump(node, indent=0, width=160):
    """JSON with short objects and lists on one line, longer ones opened up, so the file reads as the first hospital's does."""
    flat = json.dumps(node, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(node, (dict, list)) or not node:
        return flat
    pad = " " * (indent + 2)
    if isinstance(node, list):
        items = [pad + dump(v, indent + 2, width) for v in node]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, width) for k, v in node.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def tidy(node):
    """Numbers as a person writes them: 1.9, not 1.9000000000000001; 16 where a sum came out whole."""
    if isinstance(node, dict):
        return {k: tidy(v) for k, v in node.items()}
    if isinstance(node, list):
        return [tidy(v) for v in node]
    if isinstance(node, float):
        r = round(node, 4)
        return int(r) if r == int(r) and abs(r) < 1e6 else r
    return node


def render(kit, h):
    return dump(tidy(build(kit, h))) + "\n"


def main(argv):
    if len(argv) == 2 and argv[0] == "--kit-from":
        extract_kit(argv[1])
        return 0
    with open(KIT) as f:
        kit = json.load(f)
    check = argv == ["--check"]
    if argv and not check:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    stale = []
    for h in HOSPITALS:
        path = os.path.join(LEVELS, h["file"])
        text = render(kit, h)
        if check:
            try:
                with open(path) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    for path in stale:
        print("%s differs from what scripts/levels/make_levels.py writes: run it and commit the result" % path, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
