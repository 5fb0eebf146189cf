// Prints one table of the figures of Google Benchmark JSON files, one row a figure. Each
// benchmark shows its time and its counters; a counter js_NAME (the
// reference JavaScript client's figure) stands beside NAME with their ratio, and NAME_min
// and NAME_max, where present, give the range of NAME over the rounds.
//
//   node scripts/bench-table.js RESULT.json...
"use strict";

const fs = require("fs");
const path = require("path");

const STANDARD = new Set([
  "name", "run_name", "run_type", "repetitions", "repetition_index", "threads",
  "iterations", "real_time", "cpu_time", "time_unit", "family_index",
  "per_family_instance_index", "aggregate_name", "aggregate_unit", "label",
  "error_occurred", "error_message", "skipped", "skip_message", "bytes_per_second",
]);

function number(value) {
  if (!Number.isFinite(value)) return "-";
  const magnitude = Math.abs(value);
  if (magnitude >= 1e4) return value.toFixed(0);
  if (magnitude >= 100) return value.toFixed(1);
  if (magnitude >= 1) return value.toFixed(2);
  return value.toPrecision(3);
}

function withRange(bench, key) {
  const text = number(bench[key]);
  if (typeof bench[`${key}_min`] === "number" && typeof bench[`${key}_max`] === "number") {
    return `${text} (${number(bench[`${key}_min`])}-${number(bench[`${key}_max`])})`;
  }
  return text;
}

function rowsOf(file) {
  const data = JSON.parse(fs.readFileSync(file, "utf8"));
  const program = path.basename(file, ".json");
  const rows = [];
  for (const bench of data.benchmarks || []) {
    if (bench.run_type === "aggregate" && bench.aggregate_name !== "median") continue;
    const name = (bench.run_type === "aggregate" ? bench.run_name : bench.name)
      .replace(/\/(iterations:\d+|real_time|min_time:[\d.]+)/g, "");
    if (bench.error_occurred || bench.skipped) {
      rows.push([program, name, "failed", bench.error_message || bench.skip_message || "", "", ""]);
      continue;
    }
    const counters = Object.keys(bench).filter(
      (key) => !STANDARD.has(key) && typeof bench[key] === "number" && !key.startsWith("js_") &&
        !/_(min|max)$/.test(key));
    // A side-by-side benchmark's time is its whole run of rounds: only its figures count.
    if (!counters.some((key) => typeof bench[`js_${key}`] === "number")) {
      rows.push([program, name, `time (${bench.time_unit})`, number(bench.real_time), "", ""]);
    }
    for (const key of counters) {
      const twin = `js_${key}`;
      const ours = bench[key];
      const theirs = bench[twin];
      rows.push([
        program, name, key, withRange(bench, key),
        typeof theirs === "number" ? withRange(bench, twin) : "",
        typeof theirs === "number" && theirs !== 0 ? number(ours / theirs) : "",
      ]);
    }
  }
  return rows;
}

const files = process.argv.slice(2).filter((file) => fs.existsSync(file));
const rows = [["program", "benchmark", "figure", "C++ client", "JS client", "C++/JS"]];
for (const file of files) rows.push(...rowsOf(file));
const widths = rows[0].map((_, i) => Math.max(...rows.map((row) => String(row[i]).length)));
for (const [index, row] of rows.entries()) {
  console.log(row.map((cell, i) => String(cell).padEnd(widths[i])).join("  ").trimEnd());
  if (index === 0) console.log(widths.map((w) => "-".repeat(w)).join("  "));
}
