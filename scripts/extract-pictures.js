// Writes the catalogue's pictures as SVG files from unpacked icon-set packages.
//   node extract-pictures.js CATALOGUE.cpp OUT_DIR noto=DIR flag=DIR
// Every picture of the catalogue (PictureCatalog.cpp) is looked up by its emoji code points in
// the Noto set; the three flags come from the flag set (Noto's has no country flags). A picture
// that cannot be found stops the script, so the folder is never left with a hole.
"use strict";
const fs = require("fs");
const path = require("path");

const [catalogueFile, outDir, ...sets] = process.argv.slice(2);
const dirs = Object.fromEntries(sets.map((s) => s.split("=")));

const readJson = (dir, file) => JSON.parse(fs.readFileSync(path.join(dir, file), "utf8"));
const noto = readJson(dirs.noto, "icons.json");
const notoChars = readJson(dirs.noto, "chars.json");
const flags = readJson(dirs.flag, "icons.json");

// The flags of the three languages, flat and 4:3.
const kFlags = { flag_china: "cn-4x3", flag_spain: "es-4x3", flag_portugal: "pt-4x3" };

// Entries look like {"dog", C::Animals, "\U0001F436"} with \U and \u escapes.
const entries = [];
const entry = /^\s*\{"([a-z0-9_]+)",\s*C::\w+,\s*"((?:\\U[0-9A-Fa-f]{8}|\\u[0-9A-Fa-f]{4})+)"\}/;
for (const line of fs.readFileSync(catalogueFile, "utf8").split("\n")) {
  const m = entry.exec(line);
  if (!m) continue;
  const points = [...m[2].matchAll(/\\[Uu]([0-9A-Fa-f]+)/g)].map((p) => parseInt(p[1], 16).toString(16));
  entries.push({ name: m[1], points });
}
if (entries.length === 0) throw new Error(`no catalogue entries in ${catalogueFile}`);

function iconOf(set, name) {
  for (let n = name, hops = 0; hops < 8; ++hops) {
    if (set.icons[n]) return { ...set.icons[n], name: n };
    const alias = set.aliases && set.aliases[n];
    if (!alias) return null;
    n = alias.parent;
  }
  return null;
}

function notoIcon(points) {
  const keys = [points.join("-"), points.filter((p) => p !== "fe0f").join("-")];
  for (const k of keys) if (notoChars[k]) return iconOf(noto, notoChars[k]);
  return null;
}

fs.mkdirSync(outDir, { recursive: true });
for (const f of fs.readdirSync(outDir)) if (f.endsWith(".svg")) fs.unlinkSync(path.join(outDir, f));
const missing = [];
const sources = {};
for (const { name, points } of entries) {
  const set = kFlags[name] ? flags : noto;
  const icon = kFlags[name] ? iconOf(flags, kFlags[name]) : notoIcon(points);
  if (!icon) {
    missing.push(name);
    continue;
  }
  const w = icon.width || set.width || 16, h = icon.height || set.height || 16;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${w}" height="${h}" viewBox="${icon.left || 0} ${icon.top || 0} ${w} ${h}">${icon.body}</svg>\n`;
  fs.writeFileSync(path.join(outDir, `${name}.svg`), svg);
  sources[name] = `${kFlags[name] ? "flag" : "noto"}:${icon.name}`;
}
if (missing.length) throw new Error(`no vector art for: ${missing.join(", ")}`);
fs.writeFileSync(path.join(outDir, "sources.json"), JSON.stringify(sources, null, 1) + "\n");
console.log(`extract-pictures: ${entries.length} pictures in ${outDir}`);
