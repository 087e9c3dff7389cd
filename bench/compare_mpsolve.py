#!/usr/bin/env python3
"""polyvista-exact beside MPSolve on the same exact integer polynomials.

Each polynomial is written once as a list of integers. MPSolve isolates its
roots (mpsolve -Gi -Dr -o1233 -j1, a certified solver used here only as a
speed reference); polyvista-exact analyses it on an interval that holds every
root, with a small audit scan (about 100 steps). Both run as whole processes;
the figure is the least CPU time (user + system) of --runs runs. Prints a
Markdown table with the ratio and whether each goal is met.

Wilkinson 20 and the degree <= 10 mix are judged in-process by exact_bench
(Google Benchmark, beside polyvista-exact when built with benchmarks): a
process's start-up alone takes longer than their goals.

Usage: compare_mpsolve.py --exact BUILD/bin/polyvista-exact [--runs 5]
       [--timeout 60] [--only SUBSTRING] [--bench BUILD/bin/exact_bench]
"""

import argparse
import json
import math
import os
import random
import resource
import subprocess
import sys
import tempfile
from fractions import Fraction


# ---- the polynomials (coefficients highest power first) -------------------


def product_of_roots(roots):
    c = [1]
    for r in roots:
        c = c + [0]
        for i in range(len(c) - 1, 0, -1):
            c[i] -= r * c[i - 1]
    return c


def random_integer(degree, seed):
    rng = random.Random(seed)
    c = [rng.randint(-1000, 1000) for _ in range(degree + 1)]
    c[0] = c[0] or 1
    c[-1] = c[-1] or 1
    return c


def chebyshev_as_doubles(n):
    """T_n with each coefficient rounded to the nearest double, as integers."""
    previous, current = [1], [1, 0]  # T_0, T_1 (highest first)
    for _ in range(n - 1):
        nxt = [2 * a for a in current] + [0]
        for i, a in enumerate(previous):
            nxt[i + 2] -= a
        previous, current = current, nxt
    return [int(float(a)) for a in current]


def close_pair(n):
    """x^n - 2 (1000 x - 1)^2: two roots about 10^-(3 + n/2) apart near 10^-3."""
    c = [0] * (n + 1)
    c[0] = 1
    c[n - 2] -= 2 * 1000 * 1000
    c[n - 1] += 4 * 1000
    c[n] -= 2
    return c


def doubles_as_integers(values):
    """The doubles (highest power first) times the power of two that makes
    every one an integer."""
    fractions = [Fraction(v) for v in values]
    scale = max(f.denominator for f in fractions)
    return [int(f * scale) for f in fractions]


def hostile(degree, seed):
    """Doubles sign * 10^e, e uniform in -300..300, highest power first."""
    rng = random.Random(seed)
    return [rng.choice((-1.0, 1.0)) * 10.0 ** rng.randint(-300, 300) for _ in range(degree + 1)]


def dense_cluster(count, spread_degree):
    """(2^40 x - 2^40 - k) for k = 1..count, times x^spread_degree - 3: count
    roots within count 2^-40 of 1 amid the second factor's."""
    c = [1]
    for k in range(1, count + 1):
        c = c + [0]
        for i in range(len(c) - 1, 0, -1):
            c[i] = c[i] * 2**40 - (2**40 + k) * c[i - 1]
        c[0] *= 2**40
    spread = [1] + [0] * (spread_degree - 1) + [-3]
    product = [0] * (len(c) + len(spread) - 1)
    for i, a in enumerate(c):
        for j, b in enumerate(spread):
            product[i + j] += a * b
    return product


def powers_product(factors):
    roots = []
    for r, k in factors:
        roots += [r] * k
    return product_of_roots(roots)


def cases():
    yield "random integer coefficients, degree 100", random_integer(100, 100), None
    yield "random, degree 200", random_integer(200, 200), "ratio"
    yield "random, degree 500", random_integer(500, 500), "ratio"
    yield "random, degree 1000", random_integer(1000, 1000), "ratio"
    for n in (50, 100, 200, 500):
        yield "Chebyshev T_%d (as doubles)" % n, chebyshev_as_doubles(n), "ratio"
    for n in (100, 200, 500):
        yield "x^%d - 2(1000x - 1)^2" % n, close_pair(n), "certified ratio"
    for n in (200, 500, 1000):
        yield "coefficients 1e-300 to 1e300, degree %d" % n, hostile(n, n), "settled"
    yield "12 roots within 2^-36 of 1, times x^200 - 3", dense_cluster(12, 200), "settled"
    yield "Wilkinson 20", product_of_roots(range(1, 21)), None
    yield "(x-1)^3 (x-2)^4 (x+3)^4, degree 11", powers_product([(1, 3), (2, 4), (-3, 4)]), None
    yield "(x-1)^5 (x+2)^5 (x-3)^5 (x+4)^5, degree 20", powers_product(
        [(1, 5), (-2, 5), (3, 5), (-4, 5)]), None


# ---- running ---------------------------------------------------------------


def root_bound(c):
    """A power of two above every root's magnitude (Fujiwara's bound)."""
    lead = abs(c[0])
    exponent = -1074
    for i in range(1, len(c)):
        if c[i] == 0:
            continue
        ratio = math.log2(abs(c[i])) - math.log2(lead)
        exponent = max(exponent, math.ceil((ratio + 1) / i) + 1)
    return exponent


def cpu_seconds(command, timeout):
    """CPU time of the child, its exit status; None on a timeout."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, None, b""
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return used, done.returncode, done.stdout + done.stderr


def least_time(command, runs, timeout):
    """Least CPU time over the runs; a run beyond 10 s is not repeated."""
    best, status, output = None, None, b""
    for _ in range(runs):
        seconds, status, output = cpu_seconds(command, timeout)
        if seconds is None:
            return None, None, output
        best = seconds if best is None else min(best, seconds)
        if seconds > 10:
            break
    return best, status, output


def mpsolve_command(c, directory, name):
    if isinstance(c[0], float):
        c = doubles_as_integers(c)
    path = os.path.join(directory, name + ".pol")
    with open(path, "w") as f:
        f.write("Degree=%d;\nMonomial;\nReal;\nInteger;\n\n" % (len(c) - 1))
        for a in reversed(c):
            f.write("%d\n" % a)
    return ["mpsolve", "-Gi", "-Dr", "-o1233", "-j1", path]


def exact_command(exact, c):
    if isinstance(c[0], float):
        # Doubles, typed exactly; their roots span far more than doubles do,
        # so every real point is asked for, without a scan.
        return [exact] + [v.hex() for v in c] + ["/n"]
    bound = 2.0 ** root_bound(c)
    # About 100 scan steps over the interval, rounded to a power of two so
    # that the numbers are typed exactly.
    step = 2.0 ** (root_bound(c) - 5)
    return [exact] + [str(a) for a in c] + [
        "/i", "%r,%r" % (-bound, bound), "--audit", "/s", repr(step), "/n"]


def milliseconds(seconds):
    return "-" if seconds is None else "%.1f ms" % (seconds * 1e3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exact", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--only", default="")
    parser.add_argument("--bench", default="")
    args = parser.parse_args()

    directory = tempfile.mkdtemp(prefix="compare_mpsolve_")
    startup, _, _ = least_time([args.exact, "1", "0"], args.runs, args.timeout)
    print("polyvista-exact start-up (the polynomial x): %s\n" % milliseconds(startup))
    print("| case | polyvista-exact | MPSolve | ratio | goal | met |")
    print("|---|---|---|---|---|---|")
    for index, (name, c, goal) in enumerate(cases()):
        if args.only not in name:
            continue
        ours, status, output = least_time(exact_command(args.exact, c), args.runs, args.timeout)
        theirs, theirStatus, _ = least_time(mpsolve_command(c, directory, "p%d" % index),
                                            args.runs, args.timeout)
        refused = ours is None or status != 0
        ratio = None if refused or not theirs else ours / theirs
        ourText = milliseconds(ours)
        if ours is not None and status != 0:
            ourText = "refused after " + ourText
        theirText = milliseconds(theirs) if theirStatus == 0 else "failed"
        goalText, met = "-", "-"
        if goal == "ratio":
            goalText, met = "<= 1.0x", "yes" if ratio is not None and ratio <= 1.0 else "no"
        elif goal == "certified ratio":
            goalText = "certified, <= 1.0x"
            met = "yes" if ratio is not None and ratio <= 1.0 else "no"
        elif goal == "settled":
            goalText, met = "not refused", "yes" if not refused else "-"
        if refused and theirs is not None and theirs < 10 and theirStatus == 0:
            met = "no (refused, MPSolve settles it)"
        print("| %s | %s | %s | %s | %s | %s |" % (
            name, ourText, theirText, "-" if ratio is None else "%.2f" % ratio, goalText, met))
        sys.stdout.flush()

    bench = args.bench or os.path.join(os.path.dirname(args.exact), "exact_bench")
    if not args.only and os.access(bench, os.X_OK):
        print_in_process_goals(bench)


def print_in_process_goals(bench):
    """The whole sketch (analysis, exact forms, curve sketch) in-process."""
    done = subprocess.run([bench, "--benchmark_filter=BM_Sketch(Wilkinson20|DegreeUpTo10Median)$",
                           "--benchmark_format=json", "--benchmark_repetitions=5"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    results = json.loads(done.stdout)["benchmarks"]
    least = {}
    for r in results:
        if r.get("run_type") != "iteration":
            continue
        name = r["run_name"]
        figure = r["median_ms"] if "median_ms" in r else r["cpu_time"]  # ms
        least[name] = min(least.get(name, figure), figure)
    print("\nIn-process (exact_bench, least of 5 repetitions, CPU time):\n")
    print("| case | polyvista-exact | goal | met |")
    print("|---|---|---|---|")
    for name, text, goal in (("BM_SketchWilkinson20", "Wilkinson 20, whole sketch", 1.0),
                             ("BM_SketchDegreeUpTo10Median",
                              "degree <= 10, median of the mix, whole sketch", 0.3)):
        if name in least:
            print("| %s | %.3f ms | < %.1f ms | %s |" % (
                text, least[name], goal, "yes" if least[name] < goal else "no"))


if __name__ == "__main__":
    main()
