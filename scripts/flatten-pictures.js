// Rewrites the pictures' <use> references as copies of what they point at, so every SVG
// rasteriser we use draws the same picture: SDL2_image's (the browser's) draws no <use>, while
// librsvg (the desktop's) draws the copies exactly as it drew the references.
//
//   node scripts/flatten-pictures.js FOLDER
//
// A <use> becomes a group with the reference's transform and offset holding a copy of its
// target (ids dropped, nested references flattened too); a <use> with nothing to add becomes
// the copy itself. References inside a <clipPath> or <mask> stay: SDL2_image's rasteriser knows
// neither and would draw a copy there as a shape of its own. Files with nothing to flatten are
// left as they are.
"use strict";
const fs = require("fs");
const path = require("path");

// A small XML reader for the pictures' markup: elements and attributes, no text content.
function parse(text) {
  const root = { name: "#root", attrs: [], children: [] };
  const stack = [root];
  const tag = /<(\/?)([A-Za-z][\w:.-]*)((?:\s+[\w:.-]+\s*=\s*"[^"]*")*)\s*(\/?)>|<\?[^>]*\?>|<!--[\s\S]*?-->|([^<]+)/g;
  for (let m; (m = tag.exec(text));) {
    if (m[5] !== undefined) {
      if (m[5].trim()) stack[stack.length - 1].children.push({ text: m[5] });
      continue;
    }
    if (!m[2]) continue;
    if (m[1]) { stack.pop(); continue; }
    const attrs = [...m[3].matchAll(/([\w:.-]+)\s*=\s*"([^"]*)"/g)].map((a) => [a[1], a[2]]);
    const el = { name: m[2], attrs, children: [] };
    stack[stack.length - 1].children.push(el);
    if (!m[4]) stack.push(el);
  }
  return root;
}

function write(el) {
  if (el.text !== undefined) return el.text;
  const inner = el.children.map(write).join("");
  if (el.name === "#root") return inner;
  const attrs = el.attrs.map(([k, v]) => ` ${k}="${v}"`).join("");
  return inner ? `<${el.name}${attrs}>${inner}</${el.name}>` : `<${el.name}${attrs}/>`;
}

const get = (el, key) => (el.attrs.find(([k]) => k === key) || [])[1];
function clone(el) {
  if (el.text !== undefined) return { text: el.text };
  return { name: el.name, attrs: el.attrs.filter(([k]) => k !== "id"), children: el.children.map(clone) };
}

function flatten(svgText, file) {
  const root = parse(svgText);
  const ids = new Map();
  (function index(el) {
    if (el.attrs && get(el, "id")) ids.set(get(el, "id"), el);
    (el.children || []).forEach(index);
  })(root);
  let depth = 0;
  let flattened = 0;
  (function walk(el) {
    if (!el.children || el.name === "clipPath" || el.name === "mask") return;
    el.children = el.children.map((child) => {
      if (child.name !== "use") return child;
      const ref = (get(child, "href") || get(child, "xlink:href") || "").replace(/^#/, "");
      const target = ids.get(ref);
      if (!target) throw new Error(`${file}: <use> of an unknown #${ref}`);
      if (target.name === "symbol" || target.name === "svg") throw new Error(`${file}: <use> of a <${target.name}>`);
      const x = Number(get(child, "x") || 0), y = Number(get(child, "y") || 0);
      const transform = [get(child, "transform"), x || y ? `translate(${x} ${y})` : ""].filter(Boolean).join(" ");
      const rest = child.attrs.filter(([k]) => !["href", "xlink:href", "x", "y", "width", "height", "transform"].includes(k));
      const copy = clone(target);
      flattened++;
      if (!transform && !rest.length) return copy;
      return { name: "g", attrs: [...(transform ? [["transform", transform]] : []), ...rest], children: [copy] };
    });
    if (++depth > 10000) throw new Error(`${file}: references that never end`);
    el.children.forEach(walk);
  })(root);
  return flattened ? write(root) : svgText;
}

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node scripts/flatten-pictures.js FOLDER");
  process.exit(2);
}
let changed = 0;
for (const name of fs.readdirSync(folder).filter((f) => f.endsWith(".svg")).sort()) {
  const file = path.join(folder, name);
  const text = fs.readFileSync(file, "utf8");
  const flat = /<use\b/.test(text) ? flatten(text, name) : text;
  if (flat === text) continue;
  fs.writeFileSync(file, flat.endsWith("\n") ? flat : flat + "\n");
  changed++;
}
console.log(`flatten-pictures: ${changed} pictures' references written out in ${folder}`);
