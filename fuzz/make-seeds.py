# The second half of make-seeds.sh: trims and arranges the files it made.
import os, struct, shutil

work, tex = os.environ["WORK"], os.environ["TEX"]
corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(corpus, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


# Team files: version 4 (everything, a few parts), version 3 made from the
# file without external wheels and carshape names, and the two headerless
# layouts made from the complete file's sections.
full = read(os.path.join(work, "all.car"))
put("team_file", "v4_all.car", full)
put("team_file", "v4_few.car", read(os.path.join(work, "few.car")))
nowheels = read(os.path.join(work, "nowheels.car"))
put("team_file", "v3.car", struct.pack("<H", 3) + nowheels[2:16] + nowheels[20:])
s = full[20:]
cams, chase, tcams, helmets = s[0:240], s[240:244], s[244:288], s[288:376]
arms, rims, brands, tyres = s[464:508], s[508:552], s[552:596], s[596:644]
dash, wheel = s[644:656], s[656:668]
codes = b"".join(struct.pack("<I", 0x03350335 if struct.unpack_from("<i", brands, 4 * t)[0] == 0 else 0x03340334)
                 for t in range(11))
old = cams + chase + tcams + helmets + arms + rims + tyres + codes
assert len(old) == 556
put("team_file", "old556.car", old)
put("team_file", "old580.car", old + dash + wheel)

# Camera sets of every size the reader knows.
cam = read(os.path.join(work, "all.cam"))
for n in (244, 224, 204, 200, 120):
    put("camera_set", "set%d.cam" % n, cam[:n])

put("performance_text", "perf.txt", read(os.path.join(work, "perf.txt")))
put("performance_sectioned", "perf.g4p", read(os.path.join(work, "perf.g4p")))

# Tyre sets: eleven 16-bit brand indices.
put("tyre_set", "mixed.tyr", struct.pack("<11H", 0, 2, 1, 0, 1, 0, 0, 1, 1, 0, 0))
put("tyre_set", "short.tyr", struct.pack("<5H", 1, 1, 1, 1, 1))

# Team images: a grid car and a small piece of a driver picture.
images = os.path.join(work, "game", "MenuData", "PC", "GP2001", "images")
sizes = {n: os.path.getsize(os.path.join(images, n)) for n in sorted(os.listdir(images))}
grid = next(n for n, size in sizes.items() if size == 39200)
driver = next(n for n, size in sizes.items() if size == 262144)
put("gpi", "grid.gpi", read(os.path.join(images, grid)))
put("gpi", "piece.gpi", read(os.path.join(images, driver))[:4096])

# The car archive: a small archive of the collision mesh, the smallest
# carshape object and two textures, with its directory rebuilt.
wad = read(os.path.join(work, "game", "cars.wad"))
count = struct.unpack_from("<i", wad, 0)[0]
entries = []
for i in range(count):
    rec = wad[4 + 136 * i: 4 + 136 * (i + 1)]
    off, size = struct.unpack_from("<ii", rec, 128)
    entries.append((rec[:128], wad[off:off + size]))
by_name = {e[0].rstrip(b"\0").split(b"\\")[-1]: e for e in entries}
keep = [by_name[n] for n in (b"cockpit_dash.gp4", b"car_collision_mesh.ct", b"arrows_body.tex", b"hi_arrows_body.tex")]
head = struct.pack("<i", len(keep))
offset = 4 + 136 * len(keep)
body = b""
for name, data in keep:
    head += name + struct.pack("<ii", offset + len(body), len(data))
    body += data
put("wad_directory", "small.wad", head + body)
put("wad_directory", "directory_only.wad", (head + body)[:4 + 136 * len(keep)])
put("carshape", "cockpit_dash.gp4", by_name[b"cockpit_dash.gp4"][1])
put("carshape", "helmet.gp4", by_name[b"car_helmet_00.gp4"][1])

# Preview images drawn by the texture generator: run-length and plain TGAs
# of 24 and 32 bits, and the tread BMP.
for name in ("ferrari_sidepod.tga", "hi_helmet_visor.tga", "stwheel.tga"):
    put("tga", name, read(os.path.join(tex, name)))
for name in sorted(os.listdir(tex)):
    d = read(os.path.join(tex, name))
    if name.endswith(".tga") and d[2] == 2 and d[16] == 24:
        put("tga", "plain24.tga", d[:18 + 3 * (d[12] | d[13] << 8) * 4])
        break
bmp = read(os.path.join(tex, "Ormo-Tread.bmp"))
put("bmp", "tread.bmp", bmp)
put("bmp", "tread_short.bmp", bmp[:2000])

# Executables: version byte, length (0xFFFFFFFF: as long as the layout
# needs), then the tables' bytes in the order the target lays them out.
ff = b"\xff\xff\xff\xff"
put("executable", "layout_a.bin", b"f" + ff)
put("executable", "layout_a_G.bin", b"G" + ff)
put("executable", "layout_b.bin", b"\0" + ff)
put("executable", "unknown_build.bin", b"x" + ff)
put("executable", "truncated.bin", b"f" + struct.pack("<I", 2378700))
put("executable", "tiny.bin", b"f" + struct.pack("<I", 313))
exe = read(os.path.join(work, "game", "GP4.exe"))
# Layout A: the table ranges in the target's order.
ranges = [(458212, 60), (579211, 4), (579229, 4), (579237, 76), (2378224, 2378748 - 2378224), (2595848, 272),
          (2376612, 2376867 - 2376612), (2374568, 352), (2288372, 253), (2374416, 16)]
put("executable", "layout_a_tables.bin", b"f" + ff + b"".join(exe[a:a + n] for a, n in ranges))

# Saved-state files: length, then the bytes from the driver numbers on.
sav = read(os.path.join(work, "game", "f1gstate.sav"))
put("saved_state", "whole.bin", ff + sav[96822:])
put("saved_state", "short.bin", struct.pack("<I", 97000) + sav[96822:97000])
put("saved_state", "no_checksum.bin", struct.pack("<I", 97862) + sav[96822:97862])

# The archive in a whole installation starts from the same small archives.
os.makedirs(os.path.join(corpus, "archive_import"), exist_ok=True)
for name in ("small.wad", "directory_only.wad"):
    shutil.copy(os.path.join(corpus, "wad_directory", name), os.path.join(corpus, "archive_import", name))

# Twelve cars (the first bytes of a small object, as far as its texture
# names) beside the collision mesh and a few textures, so that Import All
# fills every carshape selector.
dash = by_name[b"cockpit_dash.gp4"][1][:3072]
cars = [(("cars\\car_%s_car1_lod_0.gp4" % t).encode().ljust(128, b"\0"), dash)
        for t in ("ferrari", "mclaren", "williams", "benetton", "bar", "jordan", "arrows", "sauber", "jaguar",
                  "minardi", "prost", "orion")]
keep = cars + [by_name[b"car_collision_mesh.ct"], by_name[b"ferrari_body.tex"], by_name[b"hi_ferrari_body.tex"]]
head = struct.pack("<i", len(keep))
offset = 4 + 136 * len(keep)
body = b""
for name, data in keep:
    head += name + struct.pack("<ii", offset + len(body), len(data))
    body += data
put("archive_import", "twelve_cars.wad", head + body)
