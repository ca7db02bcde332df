#!/usr/bin/env python3
"""Runs two builds of bench_jsonschema_lote side by side, interleaved, and prints the median rate of each row
for both and their ratio, with the spread of the per-round ratios (the noise of a loaded machine), and the best
rate of each build and their ratio (the rounds least slowed by other work on the machine).

    bench/compare_jsonschema_lote.py OLD_BINARY NEW_BINARY [--rounds 7] [--filter REGEX] [--min-time 0.5]

A row of the new build that only it has (a held compiled schema, "...Retido") is compared with the row of the
old build without that word (the same work through JsonSchema::Validate)."""
import argparse
import json
import statistics
import subprocess

RATES = ("docs/s", "MB/s", "calls/s")


def run(binary, flt, min_time):
    out = subprocess.run([binary, "--benchmark_format=json", "--benchmark_filter=" + flt,
                          "--benchmark_min_time=%s" % min_time], check=True, capture_output=True, text=True).stdout
    rows = {}
    for b in json.loads(out)["benchmarks"]:
        for rate in RATES:
            if rate in b:
                rows[b["name"]] = (rate, b[rate])
                break
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--filter", default="BM_Lote|BM_ArrayGrande|BM_EsquemaMinimo")
    ap.add_argument("--min-time", default="0.5")
    a = ap.parse_args()
    old, new = {}, {}
    for r in range(a.rounds):
        # Alternate which build goes first, so a drift of the machine's load falls on both.
        pair = [(a.old, old), (a.new, new)] if r % 2 == 0 else [(a.new, new), (a.old, old)]
        for binary, into in pair:
            for name, (rate, value) in run(binary, a.filter, a.min_time).items():
                into.setdefault(name, (rate, []))[1].append(value)
    print("%-28s %-8s %14s %14s %8s %17s %12s %12s %6s" % ("row", "rate", "old (median)", "new (median)", "ratio",
          "round ratios", "old (best)", "new (best)", "ratio"))
    for name, (rate, values) in new.items():
        base = old.get(name) or old.get(name.replace("Retido", ""))
        if not base:
            print("%-28s %-8s %14s %14.4g" % (name, rate, "-", statistics.median(values)))
            continue
        ratios = sorted(n / o for n, o in zip(values, base[1]))
        print("%-28s %-8s %14.4g %14.4g %8.2f %8.2f-%-8.2f %12.4g %12.4g %6.2f" % (name, rate, statistics.median(base[1]),
              statistics.median(values), statistics.median(values) / statistics.median(base[1]), ratios[0], ratios[-1],
              max(base[1]), max(values), max(values) / max(base[1])))


if __name__ == "__main__":
    main()
