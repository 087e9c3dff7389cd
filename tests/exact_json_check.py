#!/usr/bin/env python3
"""Reads the --json document of polyvista-exact back with Python's JSON
reader and checks it against the schema in docs/exact.md, and the exit code
of a refused run."""
import fractions
import json
import math
import subprocess
import sys

# The program, after the emulator that runs it in a cross build.
PROGRAM = sys.argv[1:]
LABELS = {"zero", "maximum", "minimum", "saddle", "inflection"}
VERDICTS = {"confirmed", "duplicate", "label-differs", "no-such-point"}
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def document(*args):
    run = subprocess.run([*PROGRAM, "--json", *args], capture_output=True, check=False)
    check(run.returncode == 0, f"{args}: exit code {run.returncode}")
    return json.loads(run.stdout.decode("utf-8")), run.stderr


def check_value(v, where):
    check(set(v) == {"exact", "double"}, f"{where}: keys {v}")
    check(v["exact"] is None or isinstance(v["exact"], str), f"{where}: exact {v}")
    check(isinstance(v["double"], (int, float)), f"{where}: double {v}")
    if isinstance(v["exact"], str) and "sqrt" not in v["exact"]:
        check(float(fractions.Fraction(v["exact"])) == v["double"], f"{where}: {v}")


def check_stretches(stretches, count, where):
    for s in stretches:
        check(len(s) == 2 and all(e is None or 0 <= e < count for e in s), f"{where}: {s}")
    ends = [e for s in stretches for e in s if e is not None]
    check(ends == sorted(ends), f"{where}: ascending {stretches}")


def check_point(p, where):
    keys = {"x", "y", "x_exact", "y_exact", "x_enclosure", "labels", "multiplicity"}
    check(set(p) == keys, f"{where}: keys {set(p)}")
    check(all(p[k] is None or isinstance(p[k], str) for k in ("x_exact", "y_exact")), where)
    check(isinstance(p["x"], (int, float)) and isinstance(p["y"], (int, float)), f"{where}: x, y")
    lo, hi = p["x_enclosure"]
    check(lo <= p["x"] <= hi, f"{where}: enclosure {lo} {p['x']} {hi}")
    check(p["labels"] and set(p["labels"]) <= LABELS, f"{where}: labels {p['labels']}")
    zero = "zero" in p["labels"]
    check((p["multiplicity"] >= 1) == zero, f"{where}: multiplicity {p['multiplicity']}")
    check(not zero or p["y"] == 0, f"{where}: y of a zero")


def check_document(doc, args):
    audited = "--audit" in args
    audit_keys = {"scan", "missed"} if audited else set()
    sketch_keys = {"y_intercept", "symmetry", "limits", "increasing", "decreasing", "convex",
                   "concave", "range"}
    check(set(doc) == {"input", "points", "outside", "warnings"} | sketch_keys | audit_keys,
          f"{args}: keys")
    for i, c in enumerate(doc["input"]["coefficients"]):
        check_value(c, f"{args} coefficient {i}")
    interval = doc["input"]["interval"]
    check((interval is not None) == ("/i" in args), f"{args}: interval {interval}")
    if interval is not None:
        check_value(interval["lower"], f"{args} lower end")
        check_value(interval["upper"], f"{args} upper end")
    check_value(doc["y_intercept"], f"{args} y_intercept")
    check(doc["symmetry"] in {"even", "odd", "none"}, f"{args}: symmetry")
    check(set(doc["limits"]) == {"minus_infinity", "plus_infinity"}
          and all(v in (-1, 0, 1) for v in doc["limits"].values()), f"{args}: limits")
    for key in ("increasing", "decreasing", "convex", "concave"):
        check_stretches(doc[key], len(doc["points"]), f"{args} {key}")
    if doc["range"] is not None:
        for end in ("lower", "upper"):
            if doc["range"][end] is not None:
                check_value(doc["range"][end], f"{args} range {end}")
    for i, p in enumerate(doc["points"]):
        check_point(p, f"{args} point {i}")
    xs = [p["x"] for p in doc["points"]]
    check(xs == sorted(xs), f"{args}: points ascending")
    check(isinstance(doc["outside"], int) and doc["outside"] >= 0, f"{args}: outside")
    check(all(isinstance(w, str) for w in doc["warnings"]), f"{args}: warnings")
    if not audited:
        return
    for i, r in enumerate(doc["scan"]):
        where = f"{args} scan row {i}"
        confirmed = r["verdict"] == "confirmed"
        keys = {"x", "y", "labels", "verdict", "point"} | ({"digits"} if confirmed else set())
        check(set(r) == keys, f"{where}: keys {set(r)}")
        check(not confirmed or 0 <= r["digits"] <= 16, f"{where}: digits")
        check(set(r["labels"]) <= LABELS, f"{where}: labels")
        check(r["verdict"] in VERDICTS, f"{where}: verdict {r['verdict']}")
        has_point = r["point"] is not None
        check(has_point == (r["verdict"] != "no-such-point"), f"{where}: point")
        check(not has_point or 0 <= r["point"] < len(doc["points"]), f"{where}: point index")
    matched = {r["point"] for r in doc["scan"] if r["point"] is not None}
    missed = [i for i in range(len(doc["points"])) if i not in matched]
    check(doc["missed"] == missed, f"{args}: missed {doc['missed']} != {missed}")


# (x-1)^4: one point, 21 rows, one with other labels and 20 repeats.
args = ("1", "-4", "6", "-4", "1", "--audit")
doc, _ = document(*args)
check_document(doc, args)
check([{k: p[k] for k in ("x", "y", "x_enclosure", "labels", "multiplicity")}
       for p in doc["points"]] == [{"x": 1, "y": 0, "x_enclosure": [1, 1],
                                    "labels": ["zero", "minimum"], "multiplicity": 4}],
      f"{args}: points {doc['points']}")
check(doc["decreasing"] == [[None, 0]] and doc["increasing"] == [[0, None]],
      f"{args}: monotony {doc['decreasing']} {doc['increasing']}")
check(doc["range"] == {"lower": {"exact": "0", "double": 0}, "upper": None},
      f"{args}: range {doc['range']}")
verdicts = [r["verdict"] for r in doc["scan"]]
check(verdicts == ["label-differs"] + ["duplicate"] * 20, f"{args}: verdicts {verdicts}")

# x^2 - 4 on [-2, 2]: the zero at 2 is missed.
args = ("1", "0", "-4", "/i", "-2,2", "--audit")
doc, _ = document(*args)
check_document(doc, args)
check(doc["missed"] == [2], f"{args}: missed {doc['missed']}")

# y beyond the double range is written 1e999 and reads back as infinity;
# a warning about the decimal comma appears in the document as well.
args = ("1", "0", "-3e300", "0", "/i", "-1e151,1e151", "/s", "1e145", "/f", "1e145", "/w", "1,5",
        "--audit")
doc, err = document(*args)
check_document(doc, args)
ys = [p["y"] for p in doc["points"] if "zero" not in p["labels"]]
check(ys == [math.inf, -math.inf], f"{args}: infinite y {ys}")
check(len(doc["warnings"]) == 1 and doc["warnings"][0].startswith("Argument 13 \"1,5\""),
      f"{args}: warnings {doc['warnings']}")
check(err.startswith(b"Warnung: Argument 13"), f"{args}: stderr {err!r}")

# Doubles read back exactly: the enclosure of the zero of x^2 - 2 holds
# the two neighbouring doubles around sqrt(2), and x is one of them.
args = ("1", "0", "-2")
doc, _ = document(*args)
root = doc["points"][2]
check(root["x"] == 1.4142135623730951, f"{args}: x {root['x']!r}")
check(math.nextafter(root["x_enclosure"][0], math.inf) == root["x_enclosure"][1]
      or root["x_enclosure"][0] == root["x_enclosure"][1], f"{args}: enclosure {root}")

# x^3: the saddle point is an inflection point too; odd, no extremum.
args = ("1", "0", "0", "0")
doc, _ = document(*args)
check_document(doc, args)
check(doc["points"][0]["labels"] == ["zero", "saddle", "inflection"], f"{args}: {doc['points']}")
check(doc["symmetry"] == "odd" and doc["increasing"] == [[None, None]]
      and doc["convex"] == [[0, None]] and doc["range"] == {"lower": None, "upper": None},
      f"{args}: sketch {doc}")

# Refused: nothing on standard output, exit code 2.
run = subprocess.run([*PROGRAM, "--json", "0"], capture_output=True, check=False)
check(run.returncode == 2 and run.stdout == b"", f"refused: {run.returncode} {run.stdout!r}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
